#include "TDObject.h"

#include <GL/glu.h>

#include <algorithm>
#include <utility>

ObjectRef::ObjectRef(const TDObject* object) {
    if (object) target_ = object->self_;
}

TDObject* ObjectRef::get() const {
    const auto target = target_.lock();
    return target ? *target : nullptr;
}

TDObject::TDObject() : self_(std::make_shared<TDObject* const>(this)) {}

TDObject::~TDObject() {
    self_.reset();
    std::vector<TDObject*> holders = holders_;
    std::sort(holders.begin(), holders.end());
    holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
    for (TDObject* holder : holders)
        std::erase(holder->children, this);
    for (TDObject* child : children) {
        auto it = std::find(child->holders_.begin(), child->holders_.end(), this);
        if (it != child->holders_.end()) child->holders_.erase(it);
        if (child->parent == this) child->parent = nullptr;
    }
}

bool TDObject::InSubtree(const TDObject* object) const {
    if (this == object) return true;
    for (const TDObject* child : children)
        if (child->InSubtree(object)) return true;
    return false;
}

void TDObject::Draw() {
    DrawChildren();
}

void TDObject::DrawChildren() {
    GLdouble modelview[16];
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);

    // Farthest first, so translucent glows and labels of near objects blend over far ones. The
    // current matrix already holds this object's translation, so each child is projected at its
    // position relative to this object.
    std::vector<std::pair<double, TDObject*>> order;
    order.reserve(children.size());
    for (TDObject* child : children) {
        GLdouble wx = 0, wy = 0, wz = 0;
        const TDVECTOR& p = child->position;
        gluProject(p.x, p.y, p.z, modelview, projection, viewport, &wx, &wy, &wz);
        order.emplace_back(wz, child);
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [depth, child] : order)
        child->Draw();
}

void TDObject::Update(double dt) {
    UpdateChildren(dt);
}

void TDObject::UpdateChildren(double dt) {
    // Updates never change the tree, but iterate a copy all the same: a child list must not be
    // walked while something could append to it.
    const std::vector<TDObject*> copy = children;
    for (TDObject* child : copy)
        child->Update(dt);
}

void TDObject::AddChild(TDObject* child) {
    // A child that already contains this object would close a loop, and every walk of the tree
    // (drawing, updating, broadcasting) would never end.
    if (!child || child->InSubtree(this)) return;
    children.push_back(child);
    child->holders_.push_back(this);
    child->parent = this;
}

void TDObject::RemoveChild(TDObject* child) {
    if (!child) return;
    auto it = std::find(children.begin(), children.end(), child);
    if (it != children.end()) {
        children.erase(it);
        auto held = std::find(child->holders_.begin(), child->holders_.end(), this);
        if (held != child->holders_.end()) child->holders_.erase(held);
    }
    child->parent = nullptr;
}

void TDObject::SetBroadcastPropInt(const char* name, int value) {
    for (TDObject* child : children)
        child->SetBroadcastPropInt(name, value);
}

void TDObject::SetBroadcastPropDouble(const char* name, double value) {
    for (TDObject* child : children)
        child->SetBroadcastPropDouble(name, value);
}

void TDObject::SetBroadcastPropString(const char* name, const char* value) {
    for (TDObject* child : children)
        child->SetBroadcastPropString(name, value);
}

int TDObject::GetPropInt(const char*) {
    return 0;
}

double TDObject::GetPropDouble(const char*) {
    return 0.0;
}

const char* TDObject::GetPropString(const char*) {
    return nullptr;
}

TDVECTOR TDObject::WorldPosition() const {
    TDVECTOR world = position;
    for (const TDObject* up = parent; up; up = up->parent)
        world = world + up->position;
    return world;
}

TDVECTOR WorldPosition(const TDObject& object) {
    return object.WorldPosition();
}
