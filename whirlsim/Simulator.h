#pragma once

#include "Camera.h"
#include "Panel.h"
#include "ScriptHost.h"
#include "TDObject.h"

#include <cstddef>
#include <istream>
#include <ostream>
#include <vector>

// The one simulator of the program: the scene tree, the camera, the panel and the interpreter,
// and what the window's callbacks do with them. The callbacks reach it through Instance().
class Simulator {
public:
    Simulator();
    // Shutdown: runs the script's destroy(), finalises what the script handed to the interpreter,
    // closes the interpreter and releases the simulator's own objects.
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    static Simulator* Instance() { return instance_; }

    // The console prompt used when no script parameter is given: one chunk per line until the
    // line "exit" (which is run too) or the end of the input.
    void RunPrompt(std::istream& in, std::ostream& out);
    // The start-up steps after the script: object list, camera, time step and configuration.
    void FinishStartUp(int stereoFlag, double shift, double swap);

    void Display();
    // Draws the frame into the back buffer(s) without showing it.
    void Render();
    void Reshape(int w, int h);
    // One timer tick.
    void Tick();
    void Mouse(int button, int state, int x, int y);
    void Motion(int x, int y);
    // Returns true for `q`: the caller then destroys the simulator and ends the process.
    bool Keyboard(unsigned char key);
    void Special(int key);

    void RebuildObjectList();
    const std::vector<ObjectRef>& ObjectList() const { return objectList_; }
    TDObject* Current() const;
    std::size_t CurrentIndex() const { return current_; }

    ScriptHost& Script() { return script_; }

    TDObject root;
    Camera camera;
    TDObject origin;
    Panel panel;
    double timeStep = kTimeStep;
    int stereo = 0;
    // Last values the keyboard broadcast; not read back from the objects.
    int headLight = 0;
    int nameShow = 1;
    int orbitShow = 1;

    // This decimal, not 1/60.
    static constexpr double kTimeStep = 0.01666666;

private:
    void Drag(int x, int y);
    void AppendSubtree(TDObject* object);

    std::vector<ObjectRef> objectList_;
    std::size_t current_ = 0;
    int lastX_ = 0;
    int lastY_ = 0;
    unsigned char left_ = 0;
    unsigned char middle_ = 0;
    unsigned char right_ = 0;
    ScriptHost script_;

    static Simulator* instance_;
};
