/*
 * Ties the scene tree, camera, panel and script interpreter to the window callbacks. The
 * constructor makes itself the instance that the free accessors and callbacks reach, sets fixed GL
 * state and places origin under root. After the start-up script, FinishStartUp flattens the tree
 * into objectList_, a depth-first list of weak references that Special steps through to pick what
 * the camera looks at. Tick advances panel, tree and camera, Render draws panel, camera transform
 * and tree in that order, and the input handlers change the time step, display flags and camera,
 * then request a redraw.
 */
#include "Simulator.h"

#include <GL/glu.h>
#include <GL/glut.h>

#include <cstdio>
#include <string>

Simulator* Simulator::instance_ = nullptr;

// These accessors give null or zero whenever no simulator exists, as after the destructor clears
// instance_.
TDObject* GetScene() {
    return Simulator::Instance() ? &Simulator::Instance()->root : nullptr;
}
Panel* GetPanel() {
    return Simulator::Instance() ? &Simulator::Instance()->panel : nullptr;
}
Camera* GetCamera() {
    return Simulator::Instance() ? &Simulator::Instance()->camera : nullptr;
}
double GetTimeStep() {
    return Simulator::Instance() ? Simulator::Instance()->timeStep : 0.0;
}
void SetTimeStep(double step) {
    if (Simulator::Instance()) Simulator::Instance()->timeStep = step;
}

Simulator::Simulator() {
    instance_ = this;
    // The casts give all four elements of the braced list the single pointer type it needs; each
    // built-in object is then barred from script deletion.
    for (TDObject* own : {&root, static_cast<TDObject*>(&camera), &origin, static_cast<TDObject*>(&panel)})
        own->ProtectFromScripts();
    glClearColor(0, 0, 0, 1);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(2);
    glPolygonMode(GL_FRONT, GL_FILL);
    // Before any script runs, the list holds only origin, and index 0 selects it.
    root.AddChild(&origin);
    objectList_ = {origin.Ref()};
    current_ = 0;
}

Simulator::~Simulator() {
    // destroy() has to run while the interpreter is still open, because nothing can run after
    // Close.
    script_.RunChunk("destroy()");
    script_.CollectGarbage();
    script_.Close();
    objectList_.clear();
    if (instance_ == this) instance_ = nullptr;
    // The members go in reverse order: panel, origin, camera, root. Objects the script made and
    // did not delete detach themselves from nothing: the tree only refers to them.
}

void Simulator::RunPrompt(std::istream& in, std::ostream& out) {
    out << "intput Lua script for whirlsim - exit is command to run whirlsim.:\n" << std::flush;
    std::string line;
    while (std::getline(in, line)) {
        // Dropping a trailing carriage return lets input with Windows line endings still match
        // "exit".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The line runs first, so "exit" reaches the interpreter too.
        script_.RunChunk(line);
        if (line == "exit") break;
    }
}

void Simulator::FinishStartUp(int stereoFlag, double shift, double swap) {
    RebuildObjectList();
    // After the rebuild, Current is the object that was selected before if it is still in the
    // tree, and otherwise the first object in depth-first order.
    camera.DefaultLookObject(Current());
    timeStep = kTimeStep;
    // After the script, so the configuration wins over whatever the script set.
    stereo = stereoFlag;
    camera.stereo_shift = shift;
    camera.stereo_swap = swap;
}

// Pre-order: each object comes before its descendants. Root itself is never listed, only what
// hangs below it.
void Simulator::AppendSubtree(TDObject* object) {
    objectList_.push_back(object->Ref());
    for (TDObject* child : object->Children())
        AppendSubtree(child);
}

// Keeps the selection across rebuilds by looking up the old object's pointer. Example: with
// [origin, a, b] and b selected at 2, removing a from root gives [origin, b], and current_ becomes
// 1.
void Simulator::RebuildObjectList() {
    TDObject* previous = Current();
    objectList_.clear();
    for (TDObject* child : root.Children())
        AppendSubtree(child);
    current_ = 0;
    for (std::size_t i = 0; previous && i < objectList_.size(); ++i) {
        if (objectList_[i].get() == previous) {
            current_ = i;
            break;
        }
    }
}

TDObject* Simulator::Current() const {
    // Both an out-of-range index and a destroyed object give null.
    return current_ < objectList_.size() ? objectList_[current_].get() : nullptr;
}

void Simulator::Display() {
    Render();
    glFlush();
    glutSwapBuffers();
}

void Simulator::Render() {
    // Each eye clears its own back buffer and redraws everything. The two passes differ only in
    // the camera transform they apply.
    if (stereo) {
        glDrawBuffer(GL_BACK_LEFT);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        panel.Draw();
        camera.DrawLeft();
        root.Draw();
        glDrawBuffer(GL_BACK_RIGHT);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        panel.Draw();
        camera.DrawRight();
        root.Draw();
    } else {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // The panel draws while the model-view matrix is still the identity.
        panel.Draw();
        camera.Draw();
        root.Draw();
    }
}

void Simulator::Reshape(int w, int h) {
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A zero height, as for a minimised window, falls back to aspect 1 instead of dividing by
    // zero.
    gluPerspective(30.0, h > 0 ? static_cast<double>(w) / h : 1.0, 1.0, 80000.0);
    glMatrixMode(GL_MODELVIEW);
}

void Simulator::Tick() {
    // The scene stands still while the camera glides from one object to another.
    if (!camera.gliding) {
        panel.Update(timeStep);
        root.Update(timeStep);
    }
    // The camera is the only part that is updated during a glide.
    camera.Update(timeStep);
    glutPostRedisplay();
}

void Simulator::Mouse(int button, int state, int x, int y) {
    // Other buttons change no flag but still reach Drag.
    unsigned char* flag = button == GLUT_LEFT_BUTTON     ? &left_
                          : button == GLUT_MIDDLE_BUTTON ? &middle_
                          : button == GLUT_RIGHT_BUTTON  ? &right_
                                                         : nullptr;
    if (flag) {
        if (state == GLUT_DOWN) {
            *flag = 1;
            // The press point becomes the anchor, so the first drag delta is measured from it.
            lastX_ = x;
            lastY_ = y;
        } else {
            *flag = 0;
        }
    }
    Drag(x, y);
}

void Simulator::Motion(int x, int y) {
    Drag(x, y);
}

// Left pans and right zooms. When both are held, pan moves the anchor first, so zoom gets zero:
// moving from (10,10) to (15,12) pans by (5,2) and zooms by (0,0).
void Simulator::Drag(int x, int y) {
    if (left_) {
        camera.Pan(x - lastX_, y - lastY_);
        lastX_ = x;
        lastY_ = y;
        glutPostRedisplay();
    }
    if (right_) {
        camera.Zoom(x - lastX_, y - lastY_);
        lastX_ = x;
        lastY_ = y;
        glutPostRedisplay();
    }
}

bool Simulator::Keyboard(unsigned char key) {
    switch (key) {
    case 'c':
        // Each press changes the step by kTimeStep with no bound, so repeated z presses can take
        // it below zero.
        timeStep += kTimeStep;
        break;
    case 'z':
        timeStep -= kTimeStep;
        break;
    case 'x':
        timeStep = 0;
        break;
    case 'h':
        // Each toggle flips the stored flag and pushes it to the whole tree as 0 or 1.
        headLight = !headLight;
        root.SetBroadcastPropInt("head_light", headLight);
        break;
    case 'n':
        nameShow = !nameShow;
        root.SetBroadcastPropInt("name_show", nameShow);
        break;
    case 'o':
        orbitShow = !orbitShow;
        root.SetBroadcastPropInt("orbit_show", orbitShow);
        break;
    default:
        break;
    }
    // The key is handed over as an argument, not pasted into the source: a quote, a backslash,
    // a line end or a NUL byte reaches keyboard() like any other key.
    script_.RunChunk("keyboard(...)", std::string(1, static_cast<char>(key)));
    // The script may have added or removed objects.
    RebuildObjectList();
    glutPostRedisplay();
    // The script's keyboard() has already seen q by the time this returns true.
    return key == 'q';
}

void Simulator::Special(int key) {
    // Left and right wrap around the list. Example: with n=3 and current 0, left gives (0+3-1)%3 =
    // 2.
    if ((key == GLUT_KEY_LEFT || key == GLUT_KEY_RIGHT) && !objectList_.empty()) {
        // A destroyed current object triggers a rebuild first, and n is read afterwards because
        // the rebuild may empty the list.
        if (!Current()) RebuildObjectList();
        const std::size_t n = objectList_.size();
        if (n > 0) {
            current_ = key == GLUT_KEY_LEFT ? (current_ + n - 1) % n : (current_ + 1) % n;
            TDObject* object = Current();
            camera.DefaultLookObject(object);
            // A null name reaches the panel as an empty string.
            const char* name = object ? object->GetPropString("name") : nullptr;
            panel.SetupName(name ? name : "");
        }
    }
    glutPostRedisplay();
}
