#pragma once

#include "TDVector.h"

#include <memory>
#include <vector>

class TDObject;

// A reference that turns into null when the object it names is destroyed, so the camera and the
// simulator's object list never follow a deleted object.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(const TDObject* object);
    TDObject* get() const;
    bool operator==(const ObjectRef& other) const { return get() == other.get(); }

private:
    std::weak_ptr<TDObject* const> target_;
};

// Scene-tree node. Children are referred to, never owned: destroying an object leaves its
// children alive. An object that is destroyed while still referenced detaches itself from every
// parent that lists it and clears the parent link of its children, so the tree never holds a
// pointer to a deleted object.
class TDObject {
public:
    TDObject();
    TDObject(const TDObject&) = delete;
    TDObject& operator=(const TDObject&) = delete;
    virtual ~TDObject();

    virtual void Draw();
    virtual void Update(double dt);
    virtual void AddChild(TDObject* child);
    virtual void RemoveChild(TDObject* child);
    virtual void SetBroadcastPropInt(const char* name, int value);
    virtual void SetBroadcastPropDouble(const char* name, double value);
    virtual void SetBroadcastPropString(const char* name, const char* value);
    virtual int GetPropInt(const char* name);
    virtual double GetPropDouble(const char* name);
    // Null when the object has no such text.
    virtual const char* GetPropString(const char* name);

    // Own position plus the positions of all ancestors along the parent links.
    TDVECTOR WorldPosition() const;

    const TDVECTOR& Position() const { return position; }
    void SetPosition(const TDVECTOR& p) { position = p; }
    const std::vector<TDObject*>& Children() const { return children; }
    TDObject* Parent() const { return parent; }
    ObjectRef Ref() const { return ObjectRef(this); }

    // The simulator's own objects (scene root, origin, camera, panel) may not be deleted by scripts.
    bool ScriptMayDelete() const { return scriptMayDelete_; }
    void ProtectFromScripts() { scriptMayDelete_ = false; }

protected:
    void DrawChildren();
    void UpdateChildren(double dt);

    TDVECTOR position;
    std::vector<TDObject*> children;
    TDObject* parent = nullptr;

private:
    friend class ObjectRef;
    bool InSubtree(const TDObject* object) const;

    // One entry per occurrence of this object in another object's children list.
    std::vector<TDObject*> holders_;
    std::shared_ptr<TDObject* const> self_;
    bool scriptMayDelete_ = true;
};

TDVECTOR WorldPosition(const TDObject& object);
