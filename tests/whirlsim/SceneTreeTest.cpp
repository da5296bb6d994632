// The scene tree: child order, drawing order, broadcasts, and deleting objects that are still
// referenced.

#include "FixedStar.h"
#include "GlContext.h"
#include "Planet.h"
#include "TDObject.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the order in which the tree draws and updates it.
class Probe : public TDObject {
public:
    // The log is held by reference and must outlive the probe; the position set here is what the
    // parent's drawing order sorts on.
    Probe(std::string name, std::vector<std::string>& log, TDVECTOR at) : name_(std::move(name)), log_(log) {
        SetPosition(at);
    }
    // Overrides only record the call, so the log shows exactly the order in which the parent
    // reaches each child.
    void Draw() override { log_.push_back("draw " + name_); }
    void Update(double) override { log_.push_back("update " + name_); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class SceneTree : public ::testing::Test {
protected:
    // A real 30-degree perspective on 800 × 600 with the modelview left current, so each test only
    // sets the view with LookFrom before drawing.
    void SetUp() override {
        EnsureGlContext();
        glViewport(0, 0, 800, 600);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(30, 800.0 / 600, 1, 80000);
        glMatrixMode(GL_MODELVIEW);
    }
    // Camera on the z axis at z, looking at the origin with y up; from z = 50 the probes at z = 5,
    // 0 and −5 lie 45, 50 and 55 away.
    void LookFrom(double z) {
        glLoadIdentity();
        gluLookAt(0, 0, z, 0, 0, 0, 0, 1, 0);
    }
    std::vector<std::string> log;
};

} // namespace

// Children were added middle, near, far, so the order below comes from distance alone; moving the
// camera to −50 reverses it.
TEST_F(SceneTree, DrawsFarthestFirstFromWhereverTheViewIs) {
    TDObject root;
    Probe nearest("near", log, {0, 0, 5}), middle("middle", log, {0, 0, 0}), farthest("far", log, {0, 0, -5});
    root.AddChild(&middle);
    root.AddChild(&nearest);
    root.AddChild(&farthest);
    LookFrom(50);
    root.Draw();
    EXPECT_EQ(log, (std::vector<std::string>{"draw far", "draw middle", "draw near"}));
    log.clear();
    LookFrom(-50);
    root.Draw();
    EXPECT_EQ(log, (std::vector<std::string>{"draw near", "draw middle", "draw far"}));
}

TEST_F(SceneTree, ChildrenOfABodyAreSortedInTheBodysFrame) {
    // The planet sits far out; its two moons lie either side of it along the line of sight.
    Planet planet;
    // With orbit and body hidden only the two probes draw; seen from 50 in front of the planet
    // along z, the probe at −2 lies 52 away and the one at +2 lies 48, so back draws first.
    planet.orbit_show = 0;
    planet.body_show = 0;
    planet.r = 1000;
    planet.CalcOrbit(0);
    Probe front("front", log, {0, 0, 2}), back("back", log, {0, 0, -2});
    planet.AddChild(&front);
    planet.AddChild(&back);
    glLoadIdentity();
    gluLookAt(1000, 0, 50, 1000, 0, 0, 0, 1, 0);
    planet.Draw();
    EXPECT_EQ(log, (std::vector<std::string>{"draw back", "draw front"}));
}

// The same child may be added twice and then has two entries; RemoveChild takes out one of them.
TEST_F(SceneTree, SameChildTwiceIsDrawnAndUpdatedTwice) {
    TDObject root;
    Probe probe("p", log, {});
    root.AddChild(&probe);
    root.AddChild(&probe);
    root.Update(0.1);
    LookFrom(10);
    root.Draw();
    EXPECT_EQ(log, (std::vector<std::string>{"update p", "update p", "draw p", "draw p"}));
    root.RemoveChild(&probe);
    EXPECT_EQ(root.Children().size(), 1u);
}

// Adding child to b does not take it out of a's list, so both keep it; RemoveChild on an object
// that never held it still clears the link.
TEST_F(SceneTree, RemoveChildClearsTheParentLinkEvenWhenNotAChild) {
    TDObject a, b, child;
    a.AddChild(&child);
    b.AddChild(&child);
    EXPECT_EQ(child.Parent(), &b);
    TDObject stranger;
    stranger.RemoveChild(&child);
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_EQ(a.Children().size(), 1u);
    EXPECT_EQ(b.Children().size(), 1u);
}

// The star keeps time_scale at 1, so a broadcast only sets a property on bodies that expose it
// under that name; GetPropDouble on time_scale reads 0.0 although the member is 4.
TEST_F(SceneTree, BroadcastReachesEveryBodyOnlyForItsOwnProperties) {
    TDObject root;
    FixedStar star(2);
    Planet planet, moon;
    root.AddChild(&star);
    star.AddChild(&planet);
    planet.AddChild(&moon);
    root.SetBroadcastPropDouble("time_scale", 4);
    root.SetBroadcastPropInt("name_show", 0);
    root.SetBroadcastPropInt("head_light", 1);
    EXPECT_DOUBLE_EQ(planet.time_scale, 4);
    EXPECT_DOUBLE_EQ(moon.time_scale, 4);
    EXPECT_DOUBLE_EQ(star.time_scale, 1);
    EXPECT_EQ(star.name_show, 0);
    EXPECT_EQ(moon.name_show, 0);
    EXPECT_EQ(moon.head_light, 1);
    EXPECT_EQ(root.GetPropInt("name_show"), 0);
    EXPECT_EQ(planet.GetPropDouble("time_scale"), 0.0);
}

// doomed has three entries in two parents and a child of its own; deleting it must empty all of
// them and clear the child's parent.
TEST_F(SceneTree, DeletingAReferencedObjectDetachesItEverywhere) {
    TDObject root, other;
    auto* doomed = new Planet;
    Planet child;
    root.AddChild(doomed);
    root.AddChild(doomed);
    other.AddChild(doomed);
    doomed->AddChild(&child);
    const ObjectRef ref = doomed->Ref();
    delete doomed;
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(root.Children().empty());
    EXPECT_TRUE(other.Children().empty());
    EXPECT_EQ(child.Parent(), nullptr);
    // Walking the tree after the deletion touches nothing freed.
    root.Update(1);
    LookFrom(30);
    root.Draw();
    // With no parent left, the world position is just the local one.
    EXPECT_DOUBLE_EQ(child.WorldPosition().x, child.Position().x);
}

// Children are not owned: deleting the parent only clears their link, and the child still updates.
TEST_F(SceneTree, DeletingAParentLeavesTheChildrenAlive) {
    TDObject root;
    auto* parent = new TDObject;
    Planet child;
    root.AddChild(parent);
    parent->AddChild(&child);
    delete parent;
    EXPECT_EQ(child.Parent(), nullptr);
    child.Update(0.5);
    EXPECT_GT(child.t, 0);
}

// (1, 2, 3) + (10, 0, 0) + (0, 0.5, 0) gives (11, 2.5, 3).
TEST_F(SceneTree, WorldPositionAddsTheAncestors) {
    Planet sunlike, planet, moon;
    sunlike.SetPosition({1, 2, 3});
    planet.SetPosition({10, 0, 0});
    moon.SetPosition({0, 0.5, 0});
    sunlike.AddChild(&planet);
    planet.AddChild(&moon);
    const TDVECTOR w = WorldPosition(moon);
    EXPECT_DOUBLE_EQ(w.x, 11);
    EXPECT_DOUBLE_EQ(w.y, 2.5);
    EXPECT_DOUBLE_EQ(w.z, 3);
}
