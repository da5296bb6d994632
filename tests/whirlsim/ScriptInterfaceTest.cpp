// Real Lua scripts against the generated binding: printed results and the exact error texts.

#include "ScriptFixture.h"

#include <climits>
#include <cstddef>
#include <tuple>

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer the live-allocation count comes from the sanitizer's allocator; other
// builds use glibc's mallinfo2.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using ::testing::EndsWith;
using ::testing::HasSubstr;

namespace {

// One script that must fail and the tail its report must end with; matching only the tail leaves
// the opening of the report free.
struct ErrorCase {
    const char* what;
    const char* script;
    const char* text; // the report ends with this text
};

// One row per situation of the error table, the operators' self errors included.
const ErrorCase kErrorCases[] = {
    {"arguments do not match", "GetScene():AddChild(GetCamera())",
     "error in function 'AddChild'.\n     argument #2 is 'Camera'; 'TDObject' expected.\n"},
    {"extra argument", "GetScene():GetPropInt('a', 1)",
     "error in function 'GetPropInt'.\n     argument #3 is 'number'; '[no object]' expected.\n"},
    {"vector operator arguments", "local w = v + 1",
     "error in function '.add'.\n     argument #2 is 'number'; 'const TDVECTOR' expected.\n"},
    {"self of a method is nil", "TDObject.AddChild(nil, GetScene())",
     "invalid 'self' in function 'AddChild'"},
    {"self of operator- is nil", "TDVECTOR['.sub'](nil, v)", "invalid 'self' in function 'operator-'"},
    {"self of operator+ is nil", "TDVECTOR['.add'](nil, v)", "invalid 'self' in function 'operator+'"},
    {"self of operator* is nil", "TDVECTOR['.mul'](nil, 2)", "invalid 'self' in function 'operator*'"},
    {"self of a variable is nil", "local get = Planet['.get'].a_axis get(nil)",
     "invalid 'self' in accessing variable 'a_axis'"},
    {"wrong type assigned to a number", "local c = GetCamera() c.r = 'far'",
     "invalid type in variable assignment.\n     value is 'string'; 'number' expected.\n"},
    {"wrong type assigned to a vector", "star.a_axis = 5",
     "invalid type in variable assignment.\n     value is 'number'; 'TDVECTOR' expected.\n"},
    {"nil assigned to a vector", "star.spin = nil",
     "invalid type in variable assignment.\n     value is 'nil'; 'value' expected.\n"},
    {"array index not a number", "local x = star.diffuse['x']",
     "invalid type in array indexing.\n     value is 'string'; 'number' expected.\n"},
    {"array index outside 1..4", "star.pos[5] = 1", "array indexing out of range."},
    {"array accessor called on a number", "getmetatable(star.pos).__index(5, 1)",
     "invalid 'self' in accessing variable 'pos'"},
    {"array accessor called on a bare table", "getmetatable(star.pos).__newindex({}, 1, 1)",
     "invalid 'self' in accessing variable 'pos'"},
    {"array of an object of another class", "Planet['.get'].materialAmbient(GetCamera())",
     "invalid 'self' in accessing variable 'materialAmbient'"},
    {"number first in a product", "local w = 2 * v", "Attempt to perform operation on an invalid operand"},
};

// Prints only the label when gtest names a failing row.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.what;
}

// Each row runs on its own fresh simulator through the fixture's SetUp.
class ScriptErrors : public ScriptFixture, public ::testing::WithParamInterface<ErrorCase> {};

} // namespace

TEST_P(ScriptErrors, ReportsTheExactTextAndTheProgramGoesOn) {
    // star and v exist for the rows that refer to them; the failing script must leave exactly one
    // report and print nothing, and the interpreter must still run the next chunk.
    ASSERT_TRUE(Run("star = FixedStar:new(1) v = TDVECTOR(1, 2, 3)"));
    EXPECT_FALSE(Run(GetParam().script));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], EndsWith(GetParam().text));
    EXPECT_TRUE(Run("print('still running')"));
    EXPECT_EQ(Printed(), "still running\n");
    ASSERT_TRUE(Run("star:delete()"));
}

// Rows are named by index because their labels contain spaces.
INSTANTIATE_TEST_SUITE_P(ErrorTable, ScriptErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST_F(ScriptFixture, VectorsComputeAndTheirResultsAreCollected) {
    // Expected output traced: a * 2 = (2, 4, 6); a + (1, 1, 1) − b with b zero = (2, 3, 4); x × y
    // = (0, 0, 1); a · a = 1 + 4 + 9 = 14; the length of (3, 4, 0) is 5; Normalize of (0, 0, 5)
    // has z = 1 and is still a TDVECTOR.
    ASSERT_TRUE(Run(R"(
        local a = TDVECTOR:new(1, 2, 3)
        local b = TDVECTOR:new()
        tolua.takeownership(a)
        tolua.takeownership(b)
        local m = a * 2
        print(m.x, m.y, m.z)
        local s = a + TDVECTOR(1, 1, 1) - b
        print(s.x, s.y, s.z)
        local c = CrossProduct(TDVECTOR(1, 0, 0), TDVECTOR(0, 1, 0))
        print(c.x, c.y, c.z, DotProduct(a, a), Length(TDVECTOR(3, 4, 0)))
        local n = Normalize(TDVECTOR(0, 0, 5))
        print(n.z, tolua.type(n))
        a.x = 7
        print(a.x, a.y)
    )"));
    // Lua 5.1 prints whole-valued numbers without a decimal point, which is why 2 prints as "2".
    EXPECT_EQ(Printed(), "2 4 6\n2 3 4\n0 0 1 14 5\n1 TDVECTOR\n7 2\n");
}

TEST_F(ScriptFixture, OverloadsFallBackInDeclaredOrder) {
    // TDVECTOR:new with no numbers gives zeros and with three gives them back; CalcOrbit with an
    // output vector overwrites the (9, 9, 9) in it, π/2 on a new planet giving (0, 10, 0), printed
    // to six places so the tiny residue of cos(π/2) shows as zero.
    ASSERT_TRUE(Run(R"(
        local empty = TDVECTOR:new()
        local full = TDVECTOR:new(4, 5, 6)
        print(empty.x, empty.y, empty.z, full.x, full.y, full.z)
        tolua.takeownership(empty) tolua.takeownership(full)
        planet = Planet:new()
        local out = TDVECTOR(9, 9, 9)
        planet:CalcOrbit(math.pi / 2, out)
        print(string.format("%.6f %.6f %.6f", out.x, out.y, out.z))
        planet:CalcOrbit(0)
    )"));
    EXPECT_EQ(Printed(), "0 0 0 4 5 6\n0.000000 10.000000 0.000000\n");
    // The one-number form moves the planet: a new planet's periapsis is (10, 0, 0).
    const TDVECTOR& position = Global<Planet>("planet")->Position();
    EXPECT_DOUBLE_EQ(position.x, 10);
    EXPECT_DOUBLE_EQ(position.y, 0);
    // Neither form fits: the error names the last fallback, the one-number form.
    EXPECT_FALSE(Run("planet:CalcOrbit('a', TDVECTOR())"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(
        errors[0],
        EndsWith("error in function 'CalcOrbit'.\n     argument #2 is 'string'; 'number' expected.\n"));
    // Two numbers match neither the empty nor the three-number constructor.
    EXPECT_FALSE(Run("local v = TDVECTOR:new(1, 2)"));
    EXPECT_THAT(errors.back(), HasSubstr("error in function 'new'."));
    ASSERT_TRUE(Run("planet:delete()"));
}

TEST_F(ScriptFixture, IntMembersTruncateTowardZero) {
    // 0.9 → 0, −0.9 → 0, 1.99 → 1, −2.5 → −2; values beyond int range are pinned to INT_MAX and
    // INT_MIN rather than wrapping.
    ASSERT_TRUE(Run(R"(
        planet = Planet:new()
        local values = { 0.9, -0.9, 1.99, -2.5, 1e20, -1e20 }
        for _, v in ipairs(values) do
            planet.orbit_show = v
            print(planet.orbit_show)
        end
        planet:delete()
    )"));
    EXPECT_EQ(Printed(), "0\n0\n1\n-2\n" + std::to_string(INT_MAX) + "\n" + std::to_string(INT_MIN) + "\n");
}

TEST_F(ScriptFixture, ArraysAreIndexedOneToFour) {
    // Script index 1..4 is C++ index 0..3; a fractional index is truncated, so [2.9] writes
    // materialSpecular[1].
    ASSERT_TRUE(Run(R"(
        planet = Planet:new()
        planet.materialAmbient[1] = 0.25
        planet.materialAmbient[4] = 0.5
        planet.materialSpecular[2.9] = 0.75
        print(planet.materialAmbient[1], planet.materialAmbient[4], planet.materialSpecular[2])
    )"));
    EXPECT_EQ(Printed(), "0.25 0.5 0.75\n");
    Planet* planet = Global<Planet>("planet");
    EXPECT_FLOAT_EQ(planet->materialAmbient[0], 0.25f);
    EXPECT_FLOAT_EQ(planet->materialAmbient[3], 0.5f);
    EXPECT_FLOAT_EQ(planet->materialSpecular[1], 0.75f);

    // 0.5 truncates to 0, so it is refused like 0, 5 and −1, for reads and writes alike.
    for (const char* outside :
         {"local x = planet.materialAmbient[0]", "local x = planet.materialAmbient[5]",
          "planet.materialSpecular[0] = 1", "planet.materialSpecular[5] = 1",
          "local x = planet.materialAmbient[0.5]", "local x = planet.materialAmbient[-1]"}) {
        errors.clear();
        EXPECT_FALSE(Run(outside)) << outside;
        ASSERT_EQ(errors.size(), 1u) << outside;
        EXPECT_THAT(errors[0], EndsWith("array indexing out of range.")) << outside;
    }
    // The refused writes left the stored value unchanged.
    EXPECT_FLOAT_EQ(planet->materialAmbient[0], 0.25f);
    ASSERT_TRUE(Run("planet:delete()"));
}

TEST_F(ScriptFixture, MemberVectorsAreViewsAndAssignmentCopies) {
    // Reading a member vector gives a view into the object, so writing axis.x changes
    // planet.a_axis; assigning a vector copies it, so changing spin afterwards leaves planet.spin
    // at (1, 2, 3).
    ASSERT_TRUE(Run(R"(
        planet = Planet:new()
        local axis = planet.a_axis
        axis.x = 0
        axis.y = 1
        local spin = TDVECTOR(1, 2, 3)
        planet.spin = spin
        spin.x = 100
        print(planet.a_axis.y, planet.spin.x, planet.spin.z)
    )"));
    EXPECT_EQ(Printed(), "1 1 3\n");
    Planet* planet = Global<Planet>("planet");
    EXPECT_DOUBLE_EQ(planet->a_axis.x, 0);
    EXPECT_DOUBLE_EQ(planet->spin.x, 1);
    ASSERT_TRUE(Run("planet:delete()"));
}

TEST_F(ScriptFixture, CameraIsNotASceneObject) {
    // The camera is not a TDObject, so AddChild refuses it and the root keeps the one child it
    // starts with.
    EXPECT_FALSE(Run("GetScene():AddChild(GetCamera())"));
    EXPECT_TRUE(simulator->root.Children().size() == 1u);
    ASSERT_TRUE(Run(R"(
        local camera = GetCamera()
        print(tolua.type(camera), tolua.type(GetScene()), tolua.type(GetPanel()))
        print(camera.r, camera.cam_pan_brk, camera.stereo_swap)
        camera:SetRTP(20, 0.5, 0.25)
        camera:DefaultLookPos(TDVECTOR(1, 2, 3))
        print(camera.r, camera.t, camera.p)
    )"));
    // The camera's defaults 10, 500 and 1 come first, then the r, t and p given to SetRTP;
    // DefaultLookPos set the look point checked below.
    EXPECT_EQ(Printed(), "Camera TDObject Panel\n10 500 1\n20 0.5 0.25\n");
    EXPECT_DOUBLE_EQ(simulator->camera.LookPoint().z, 3);
}

TEST_F(ScriptFixture, PropertiesAndBroadcasts) {
    // The scene's name reads as nil and new bodies' names as empty; an unknown property reads nil.
    // The broadcasts set time_scale 3 on the planet but leave the star at 1, set orbit_show on
    // both, and a nil property name raises nothing; SetupName(nil) empties the name.
    ASSERT_TRUE(Run(R"(
        scene = GetScene()
        planet = Planet:new()
        star = FixedStar:new(1)
        scene:AddChild(star)
        star:AddChild(planet)
        print(scene:GetPropString("name"), planet:GetPropString("name") == "", star:GetPropString("name") == "")
        planet:SetupName("地球")
        print(planet:GetPropString("name"), planet:GetPropString("other"), planet:GetPropInt("name_show"))
        scene:SetBroadcastPropDouble("time_scale", 3)
        scene:SetBroadcastPropInt("orbit_show", 0)
        scene:SetBroadcastPropInt("body_show", 0)
        scene:SetBroadcastPropString("name", "x")
        scene:SetBroadcastPropInt(nil, 1)
        print(planet.time_scale, star.time_scale, planet.orbit_show, star.orbit_show, planet.body_show)
        planet:SetupName(nil)
        print(planet:GetPropString("name") == "")
    )"));
    EXPECT_EQ(Printed(), "nil true true\n地球 nil 0\n3 1 0 0 0\ntrue\n");
    ASSERT_TRUE(Run("planet:delete() star:delete()"));
}

TEST_F(ScriptFixture, TexturesLoadOrFailWithoutStoppingTheScript) {
    // SetupTexture returns 1 for nil and 0 for a missing file or a directory, and none of the
    // three stops the chunk.
    ASSERT_TRUE(Run(R"(
        planet = Planet:new()
        print(planet:SetupTexture(nil), planet:SetupTexture("no such file.bmp"), planet:SetupTexture("."))
        planet:delete()
    )"));
    EXPECT_EQ(Printed(), "1 0 0\n");
}

TEST_F(ScriptFixture, TakeOwnershipLetsCollectionDeleteTheObject) {
    ASSERT_TRUE(Run("owned = Planet:new() kept = Planet:new() GetScene():AddChild(owned)"));
    const ObjectRef owned = Global<Planet>("owned")->Ref();
    const ObjectRef kept = Global<Planet>("kept")->Ref();
    // Only the owned planet is deleted by collection, which also takes it out of the scene, so the
    // root is back to its one child; kept survives and is deleted by hand.
    ASSERT_TRUE(Run("tolua.takeownership(owned) owned = nil kept = nil collectgarbage('collect')"));
    EXPECT_EQ(owned.get(), nullptr);
    ASSERT_NE(kept.get(), nullptr);
    // Collection detached it from the scene.
    EXPECT_EQ(simulator->root.Children().size(), 1u);
    delete kept.get();
}

TEST_F(ScriptFixture, ExplicitDeleteOfAnOwnedObjectIsNotRepeatedByCollection) {
    // An explicit delete of an owned object must leave the collector nothing to free twice; an
    // owned vector is then collected normally, and reaching print shows both collections passed.
    ASSERT_TRUE(Run(R"(
        local p = Planet:new()
        tolua.takeownership(p)
        p:delete()
        p = nil
        collectgarbage("collect")
        local v = TDVECTOR:new(1, 1, 1)
        tolua.takeownership(v)
        v = nil
        collectgarbage("collect")
        print("ok")
    )"));
    EXPECT_EQ(Printed(), "ok\n");
}

TEST_F(ScriptFixture, DeletedObjectsAndTheirVectorsRaiseInsteadOfTouchingFreedMemory) {
    ASSERT_TRUE(Run(R"(
        planet = Planet:new()
        axis = planet.a_axis
        planet:delete()
    )"));
    // After planet:delete every use raises 'invalid self': a method, a member read, a read through
    // the vector saved from the planet, and a second delete.
    const struct {
        const char* script;
        const char* text;
    } uses[] = {
        {"planet:SetupName('x')", "invalid 'self' in function 'SetupName'"},
        {"local r = planet.r", "invalid 'self' in accessing variable 'r'"},
        {"local x = axis.x", "invalid 'self' in accessing variable 'x'"},
        {"planet:delete()", "invalid 'self' in function 'delete'"},
    };
    for (const auto& use : uses) {
        errors.clear();
        EXPECT_FALSE(Run(use.script)) << use.script;
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], EndsWith(use.text)) << use.script;
    }
    // A new object at a recycled address gets a handle of its own type.
    ASSERT_TRUE(Run(R"(
        for i = 1, 20 do
            local o = TDObject:new()
            if tolua.type(o) ~= "TDObject" then print("wrong type " .. tolua.type(o)) end
            o:delete()
            local p = Planet:new()
            if tolua.type(p) ~= "Planet" then print("wrong type " .. tolua.type(p)) end
            p:delete()
        end)"));
    // The loop makes and deletes a TDObject and a Planet twenty times, so a new object may take a
    // freed address; printing nothing means each handle reported its own class.
    EXPECT_EQ(Printed(), "");
}

// A saved array proxy names its object, not the object's address: once the object is gone, by
// `delete` or by collection, reading or writing through the proxy raises.
TEST_F(ScriptFixture, SavedArrayProxiesRaiseOnceTheirObjectIsGone) {
    // keep is never deleted during the checks and must still read 0.125 at the end.
    ASSERT_TRUE(Run("keep = Planet:new() keep.materialAmbient[1] = 0.125"));
    // Clears the reports, then expects the use to fail with exactly one report naming the member.
    auto expectDead = [&](const std::string& use, const std::string& member) {
        errors.clear();
        EXPECT_FALSE(Run(use)) << use;
        ASSERT_EQ(errors.size(), 1u) << use;
        EXPECT_THAT(errors[0], EndsWith("invalid 'self' in accessing variable '" + member + "'")) << use;
    };
    const struct {
        const char* setup; // leaves the proxy in m and its object gone
        const char* member;
    } gone[] = {
        {"local p = Planet:new() m = p.materialAmbient p:delete()", "materialAmbient"},
        {"local p = Planet:new() tolua.takeownership(p) m = p.materialSpecular p = nil "
         "collectgarbage('collect')",
         "materialSpecular"},
        {"local s = FixedStar:new(1) m = s.pos s:delete()", "pos"},
        {"local s = FixedStar:new(1) tolua.takeownership(s) m = s.diffuse s = nil collectgarbage('collect')",
         "diffuse"},
    };
    // The four ways cover delete and collection for a Planet array and a FixedStar array; each is
    // checked by a write to m[1] and a read of m[2].
    for (const auto& way : gone) {
        ASSERT_TRUE(Run(way.setup)) << way.setup;
        expectDead("m[1] = 0.5", way.member);
        expectDead("print(m[2])", way.member);
    }

    // Through the deleted object's own handle: a proxy fetched before the deletion and one never
    // fetched.
    ASSERT_TRUE(Run("p = Planet:new() local cached = p.materialAmbient p:delete()"));
    // p was deleted, so neither its materialAmbient, fetched once before the deletion, nor its
    // never-fetched materialSpecular may be reached.
    expectDead("p.materialAmbient[1] = 0.5", "materialAmbient");
    expectDead("print(p.materialSpecular[1])", "materialSpecular");

    // A planet made after the deletion, at the freed address or not, is not reached by the old proxy.
    ASSERT_TRUE(Run(R"(
        local p = Planet:new() m = p.materialAmbient p:delete()
        fresh = Planet:new() fresh.materialAmbient[1] = 0.25)"));
    // The old proxy still raises, and writing through it left fresh's value alone.
    expectDead("m[1] = 0.5", "materialAmbient");
    EXPECT_FLOAT_EQ(Global<Planet>("fresh")->materialAmbient[0], 0.25f);

    // keep and fresh kept their own values through all of the failures.
    EXPECT_TRUE(Run("print(keep.materialAmbient[1], fresh.materialAmbient[1]) keep:delete() fresh:delete()"));
    EXPECT_EQ(Printed(), "0.125 0.25\n");
}

// The proxy needs the object, not a handle to it: it keeps working after the handle is collected.
TEST_F(ScriptFixture, ArrayProxyServesItsObjectWithoutAHandle) {
    // p was never taken over by the script, so collecting its handle leaves the planet alive in
    // the scene; the proxy, equal across two fetches, still writes to it.
    ASSERT_TRUE(Run(R"(
        local p = Planet:new()
        GetScene():AddChild(p)
        print(p.materialAmbient == p.materialAmbient)
        m = p.materialAmbient
        p = nil
        collectgarbage("collect")
        m[2] = 0.5
        print(m[2])
    )"));
    EXPECT_EQ(Printed(), "true\n0.5\n");
    // The root's first child was there before the test; index 1 is the planet, whose
    // materialAmbient[1] is the script's m[2]. Nothing owns it, so the test deletes it.
    ASSERT_EQ(simulator->root.Children().size(), 2u);
    auto* planet = dynamic_cast<Planet*>(simulator->root.Children()[1]);
    ASSERT_NE(planet, nullptr);
    EXPECT_FLOAT_EQ(planet->materialAmbient[1], 0.5f);
    delete planet;
}

// Member vectors are handles of their own, cleared when the object goes.
TEST_F(ScriptFixture, SavedMemberVectorsRaiseOnceTheirObjectIsGone) {
    // 2 classes × 2 ways to end the object × 3 vectors × a read and a write give 24 checks, each
    // expecting one report that names the field.
    for (const char* make : {"Planet:new()", "FixedStar:new(1)"}) {
        for (const char* end : {"o:delete()", "tolua.takeownership(o) o = nil collectgarbage('collect')"}) {
            ASSERT_TRUE(
                Run(std::string("local o = ") + make + " a, b, s = o.a_axis, o.b_axis, o.spin " + end));
            for (const char* vector : {"a", "b", "s"}) {
                for (const auto& [use, field] : {std::pair{std::string("local x = ") + vector + ".x", "x"},
                                                 std::pair{std::string(vector) + ".y = 1", "y"}}) {
                    errors.clear();
                    EXPECT_FALSE(Run(use)) << make << " / " << end << ": " << use;
                    ASSERT_EQ(errors.size(), 1u);
                    EXPECT_THAT(errors[0],
                                EndsWith(std::string("invalid 'self' in accessing variable '") + field + "'"))
                        << make << " / " << end << ": " << use;
                }
            }
        }
    }
    // After two dozen failures the interpreter still runs chunks.
    EXPECT_TRUE(Run("print('still running')"));
    EXPECT_EQ(Printed(), "still running\n");
}

namespace {

// Bytes the program has allocated and not freed.
size_t HeapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    // uordblks counts the bytes in chunks malloc has handed out and not yet got back.
    return mallinfo2().uordblks;
#endif
}

// The object's own vector, read from C++ rather than through a script handle.
TDVECTOR MemberVector(TDObject* object, const std::string& name) {
    auto pick = [&](const auto& o) {
        // A name other than a_axis or b_axis picks spin; the vector is returned as a copy.
        return name == "a_axis" ? o.a_axis : name == "b_axis" ? o.b_axis : o.spin;
    };
    if (const auto* planet = dynamic_cast<const Planet*>(object)) return pick(*planet);
    // Anything that is not a Planet is taken to be a FixedStar; the reference dynamic_cast throws
    // std::bad_cast if it is neither.
    return pick(dynamic_cast<const FixedStar&>(*object));
}

} // namespace

// A vector member lives inside its object: no script may have it freed, by ownership and
// collection or by deletion, whichever handle it uses. The object keeps the vector and its values.
TEST_F(ScriptFixture, VectorsOfAnObjectAreNeverFreedByScripts) {
    // Each attempt starts from a new object whose member holds (3, −4, 0.5); after the attempt and
    // a full collection the C++ member must still hold those values. A member vector has no
    // delete, so the last attempt fails as a call of nil.
    const struct {
        const char* what;
        const char* script; // o is the object, m the member's name
        const char* error;  // the report ends with this text; null when the script succeeds
    } attempts[] = {
        {"owned through a temporary handle", "tolua.takeownership(o[m])", nullptr},
        {"owned through a saved handle, then dropped", "local v = o[m] tolua.takeownership(v) v = nil",
         nullptr},
        {"owned, then the object deleted", "keep = o[m] tolua.takeownership(keep)", nullptr},
        {"deleted", "o[m]:delete()", "attempt to call method 'delete' (a nil value)"},
    };
    for (const char* make : {"Planet:new()", "FixedStar:new(1)"}) {
        for (const char* member : {"a_axis", "b_axis", "spin"}) {
            for (const auto& attempt : attempts) {
                const std::string context = std::string(make) + " " + member + ": " + attempt.what;
                errors.clear();
                ASSERT_TRUE(
                    Run(std::string("o = ") + make + " m = '" + member + "' o[m] = TDVECTOR(3, -4, 0.5)"));
                EXPECT_EQ(Run(attempt.script), attempt.error == nullptr) << context;
                if (attempt.error) {
                    ASSERT_EQ(errors.size(), 1u) << context;
                    EXPECT_THAT(errors[0], EndsWith(attempt.error)) << context;
                }
                // A full collection runs any freeing the attempt registered before the member is
                // read.
                ASSERT_TRUE(Run("collectgarbage('collect')"));
                const TDVECTOR kept = MemberVector(Global<TDObject>("o"), member);
                EXPECT_EQ(std::tuple(kept.x, kept.y, kept.z), std::tuple(3.0, -4.0, 0.5)) << context;
                // Deleting o and dropping keep before the next attempt keeps the attempts apart;
                // in the third attempt keep outlives o.
                ASSERT_TRUE(Run("o:delete() keep = nil collectgarbage('collect')")) << context;
            }
        }
    }
}

// The collector itself leaves a vector that is not the script's own alone, however its handle
// came to be registered for collection: here a member vector, through the C interface, past the
// refusal of tolua.takeownership.
TEST_F(ScriptFixture, CollectionLeavesVectorsInsideObjectsAlone) {
    // handle is a view of o.spin; registering it for collection through the C function is
    // accepted, as the true result shows.
    ASSERT_TRUE(Run("o = Planet:new() o.spin = TDVECTOR(3, -4, 0.5) GetScene():AddChild(o) handle = o.spin"));
    lua_State* L = simulator->Script().State();
    lua_getglobal(L, "handle");
    EXPECT_TRUE(tolua_register_gc(L, lua_gettop(L)));
    lua_pop(L, 1);
    const ObjectRef planet = Global<Planet>("o")->Ref();
    // o was never owned, so collection leaves the planet in the scene; only the handle was
    // registered, and the spin it views must be untouched.
    ASSERT_TRUE(Run("handle = nil o = nil collectgarbage('collect')"));
    ASSERT_NE(planet.get(), nullptr);
    const TDVECTOR spin = static_cast<Planet*>(planet.get())->spin;
    EXPECT_EQ(std::tuple(spin.x, spin.y, spin.z), std::tuple(3.0, -4.0, 0.5));
    EXPECT_EQ(simulator->root.Children().size(), 2u);
    delete planet.get();
}

// Vectors the script makes, by `new`, the call form or as results, stay its own: ownership is
// granted, and collection frees them. Ownership of anything else that is typed as a vector is
// refused; other objects are unaffected.
TEST_F(ScriptFixture, VectorsTheScriptMakesAreOwnedAndFreed) {
    // Ownership of a member vector is refused (false); a new vector and the planet are granted it
    // (true). Each round of churn makes one owned vector and temporaries from +, −, *, Normalize
    // and CrossProduct, then the whole run is collected.
    ASSERT_TRUE(Run(R"(
        planet = Planet:new()
        print(tolua.takeownership(planet.a_axis), tolua.takeownership(TDVECTOR:new()),
              tolua.takeownership(planet))
        function churn(n)
            local a = TDVECTOR(1, 2, 3)
            for i = 1, n do
                local v = TDVECTOR:new(i, 0, 0)
                tolua.takeownership(v)
                local w = CrossProduct(v + a - a * 2, Normalize(a))
            end
            collectgarbage("collect")
        end
        churn(2000) -- the interpreter's tables reach their size
    )"));
    EXPECT_EQ(Printed(), "false true true\n");
    // Were the vectors of any one kind kept, at least 2000 would stay allocated.
    const size_t before = HeapBytesInUse();
    // The first churn let the interpreter's tables grow, so growth during the second measures only
    // what collection failed to free: one vector leaked per round would pass the bound of 1000
    // vectors.
    ASSERT_TRUE(Run("churn(2000)"));
    EXPECT_LT(HeapBytesInUse(), before + 1000 * sizeof(TDVECTOR));
}

// A cast may only name what the object is: its own class or one of its bases on the script side.
// Anything else would run one class's code on another's memory.
TEST_F(ScriptFixture, CastsToAClassTheObjectIsNotAreRefused) {
    // dead is a deleted planet, cast below to show that a cast of it gives nil.
    ASSERT_TRUE(Run("planet = Planet:new() star = FixedStar:new(1) v = TDVECTOR(1, 2, 3) "
                    "dead = Planet:new() dead:delete()"));
    const struct {
        const char* cast;
        const char* text;
    } refused[] = {
        {"tolua.cast(GetCamera(), 'Planet')", "invalid cast from 'Camera' to 'Planet'"},
        {"tolua.cast(GetCamera(), 'TDObject')", "invalid cast from 'Camera' to 'TDObject'"},
        {"tolua.cast(v, 'TDObject')", "invalid cast from 'TDVECTOR' to 'TDObject'"},
        {"tolua.cast(GetScene(), 'Planet')", "invalid cast from 'TDObject' to 'Planet'"},
        {"tolua.cast(GetPanel(), 'Planet')", "invalid cast from 'Panel' to 'Planet'"},
        {"tolua.cast(planet, 'FixedStar')", "invalid cast from 'Planet' to 'FixedStar'"},
        {"tolua.cast(planet, 'TDVECTOR')", "invalid cast from 'Planet' to 'TDVECTOR'"},
        // The object's class counts, not the class its handle was last cast to.
        {"tolua.cast(tolua.cast(star, 'TDObject'), 'Planet')", "invalid cast from 'FixedStar' to 'Planet'"},
        {"tolua.cast(planet, 'Moon')", "invalid cast from 'Planet' to 'Moon'"},
        {"tolua.cast(planet, 5)", "invalid cast from 'Planet' to 'number'"},
        {"tolua.cast(io.stdout, 'Planet')", "invalid cast from 'userdata' to 'Planet'"},
        {"tolua.cast(rawget(planet.materialAmbient, '.self'), 'Planet')",
         "invalid cast from 'userdata' to 'Planet'"},
    };
    // Each refused cast fails the chunk with one report naming the object's own class and the
    // requested name; the class the handle was last cast to does not count.
    for (const auto& c : refused) {
        errors.clear();
        EXPECT_FALSE(Run(std::string("local x = ") + c.cast)) << c.cast;
        ASSERT_EQ(errors.size(), 1u) << c.cast;
        EXPECT_THAT(errors[0], EndsWith(c.text)) << c.cast;
    }
    // Casts to what the object is work, and the handle serves as that class.
    ASSERT_TRUE(Run(R"(
        local base = tolua.cast(planet, 'TDObject')
        base:SetBroadcastPropInt('orbit_show', 0)
        local back = tolua.cast(base, 'Planet')
        back:SetupName('月')
        print(tolua.type(back), back.orbit_show, back:GetPropString('name'), tolua.cast(v, 'const TDVECTOR').y)
        print(tolua.cast(dead, 'Planet'), tolua.cast(nil, 'Planet'), GetCamera().r, tolua.type(GetScene()))
        planet:delete() star:delete()
    )"));
    // A cast to TDObject and back keeps the planet: the broadcast through the base set orbit_show
    // 0, the name set through the cast handle reads back, and a vector cast to const TDVECTOR
    // reads y = 2. Casts of a deleted object and of nil give nil.
    EXPECT_EQ(Printed(), "Planet 0 月 2\nnil nil 10 TDObject\n");
}

// The library writes through the first argument of inherit and setpeer without checking it.
TEST_F(ScriptFixture, PeersAndInheritanceTakeOnlyWhatTheyCanUse) {
    ASSERT_TRUE(Run("planet = Planet:new()"));
    const struct {
        const char* script;
        const char* text;
    } refused[] = {
        {"tolua.inherit(5, planet)", "bad argument #1 to 'inherit' (table expected, got number)"},
        {"tolua.inherit(planet)", "bad argument #1 to 'inherit' (table expected, got userdata)"},
        {"tolua.setpeer(planet, 5)", "bad argument #2 to 'setpeer' (table or nil expected)"},
        {"tolua.setpeer(io.stdout, {}) io.stdout:close()",
         "bad argument #1 to 'setpeer' (object of a script class expected)"},
        {"tolua.setpeer(5, {})", "bad argument #1 to 'setpeer' (object of a script class expected)"},
    };
    // Each refused call fails its chunk with one report; the setpeer on io.stdout raises before
    // io.stdout:close can run.
    for (const auto& c : refused) {
        errors.clear();
        EXPECT_FALSE(Run(c.script)) << c.script;
        ASSERT_EQ(errors.size(), 1u) << c.script;
        EXPECT_THAT(errors[0], EndsWith(c.text)) << c.script;
    }
    // What they are for still works: a table standing for an object, and an object's own fields.
    ASSERT_TRUE(Run(R"(
        local stand_in = {}
        tolua.inherit(stand_in, planet)
        GetScene():AddChild(stand_in)
        local peer = { note = "kept" }
        tolua.setpeer(planet, peer)
        print(tolua.getpeer(planet) == peer, planet.note, io.stdout ~= nil)
        tolua.setpeer(planet, nil)
        print(tolua.getpeer(planet))
    )"));
    // A table that inherits from planet is accepted by AddChild, giving the root its second child;
    // a peer's fields read as the planet's own, and setpeer with nil removes the peer.
    EXPECT_EQ(Printed(), "true kept true\nnil\n");
    EXPECT_EQ(simulator->root.Children().size(), 2u);
    ASSERT_TRUE(Run("planet:delete()"));
}

TEST_F(ScriptFixture, TheSimulatorsOwnObjectsCannotBeDeletedOrCollected) {
    // The chunk runs to its end, so none of these calls raises; afterwards the scene still takes
    // children and the camera keeps r = 10.
    ASSERT_TRUE(Run(R"(
        GetScene():delete()
        GetPanel():delete()
        tolua.takeownership(GetScene())
        tolua.takeownership(GetCamera())
        tolua.takeownership(GetPanel())
        collectgarbage("collect")
        GetScene():AddChild(TDObject:new())
        print(tolua.type(GetScene()), GetCamera().r)
    )"));
    EXPECT_EQ(Printed(), "TDObject 10\n");
    // The root holds its first child plus the new TDObject, which nothing owns, so the test
    // deletes it.
    ASSERT_EQ(simulator->root.Children().size(), 2u);
    delete simulator->root.Children()[1];
}

TEST_F(ScriptFixture, AddChildRefusesLoops) {
    // None of these calls raises; a:AddChild(a) and b:AddChild(a) would make loops and are not
    // added, so a holds only b, b holds nothing, and the broadcast from a ends.
    ASSERT_TRUE(Run(R"(
        a = TDObject:new()
        b = TDObject:new()
        a:AddChild(a)
        a:AddChild(b)
        b:AddChild(a)
        a:SetBroadcastPropInt("name_show", 0)
        a:RemoveChild(nil)
        a:AddChild(nil)
    )"));
    EXPECT_EQ(Global<TDObject>("a")->Children().size(), 1u);
    EXPECT_TRUE(Global<TDObject>("b")->Children().empty());
    ASSERT_TRUE(Run("a:delete() b:delete()"));
}
