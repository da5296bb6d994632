#pragma once

#include "HippConste.h"
#include "HippDraw.h"
#include "HippStarName.h"

#include <string>

class TextRasteriser;

// The whole star-map engine: drawing, constellations and star names over one copy of the
// star data, with the per-frame work (motions, flights) that ties them together.
class Hipparcos : public virtual HippDraw, public virtual HippConste, public virtual HippStarName {
public:
    explicit Hipparcos(std::shared_ptr<const catalog::StarTable> table);
    ~Hipparcos() override;

    // One image of the scene into the current buffer.
    void drawScene() override;
    // A stereo frame: left and right images into the two back buffers.
    void drawStereo();
    // Once per frame: automatic motions, then parameterCheck.
    void perFrameUpdate();
    // Keeps GL state and projection in step with the settings.
    void parameterCheck() override;

    // ===== flights (superluminal and relativistic) =====
    // Frame rate for a flight started by the move command: the recording rate (30 when
    // none is set) while recording is enabled, otherwise half the measured rate.
    void prepareFlightFrameRate(bool recording, int recordingRate, int measuredRate);
    // Flies to the picked star (nothing when none is picked); replaces a running flight.
    void startFlight();
    // Flies to the picked star in exactly `frames` frames (at least 1).
    void startTimedFlight(int frames);
    // The back-to-the-solar-system command: picks the Sun and flies there in 10 frames.
    void backToTheSun(int framesPerSecond);
    // Once a second: linearFrames from the flight speed and the frame rate; returns the
    // measured rate used.
    int smartSpeedingTick(int framesLastSecond, bool recording, int recordingRate);
    // Smart speeding on saves linearFrames; off restores it.
    void setSmartSpeeding(bool on);
    // Per frame, before flightStep: the eye backs away at take-off (no landing).
    void takeoffCreep();
    // Per frame: advances the flight by one frame, then the view turn.
    void flightStep();
    // Relativistic solvers for the picked star (nothing when none is picked), the one chosen
    // by RelAutoCalc, and the main window's relativity slider (0 … 100).
    void solveMaxSpeed();
    void solveTimeCompression();
    void solveSelected();
    void relativitySliderMoved(int position);
    // Relativistic edit fields; each returns whether the value was taken, and re-solves.
    bool setRelAcceleration(float seconds);
    bool setRelFlightTime(float seconds);
    bool setRelSpeedMax(long double betaMax);
    bool setRelTimeShortening(long double k);
    // Parts of startFlight and flightStep: the relativistic start (n frames, a of them
    // accelerating; the solver plans planN, planA frames over `distance`) and one frame of it.
    void startRelativisticFlight(int n, int a, long double planN, long double planA, double distance);
    void advanceRelativisticFlight();
    // Where the relativistic flight is after `along` parsecs, and how far its planned frame e
    // moves.
    Vector relativisticFlightPosition(long double along) const;
    long double relativisticFrameDistance(int e) const;
    // The solver chosen by RelAutoCalc for a planned flight over `distance`.
    void solveFor(long double planN, long double planA, double distance);

    // ===== automatic motions and view turns =====
    void runAutomaticMotions();
    // Starts a 20-frame turn of the view centre toward ra, dec (degrees).
    void turnView(float ra, float dec);
    // Turns toward a star (HIP 0: the Sun) as seen from viewpoint; the picked star's variant
    // does nothing while nothing is picked.
    void lookAtStar(int hipNumber);
    void lookAtPickedStar();
    // One step of the running turn (run at the end of every flightStep).
    void turnStep();
    // Rates −10 … 10 (0 switches a motion off) and their units per rate step per frame.
    int autoPm = 0, autoVpDis = 0, autoRA = 0, autoDEC = 0;
    float autoPmUnit = 100;     // years
    float autoVpDisUnit = 0.1f; // parsecs
    float autoRAUnit = 0.05f;   // degrees
    float autoDECUnit = 0.05f;  // degrees
    float turnFrames = 20;
    int turnCounter = -1; // steps of the turn still to run, minus one; -1 idle
    float turnTargetRA = 0, turnTargetDEC = 0, turnStepRA = 0, turnStepDEC = 0;

    // ===== overlays and text labels =====
    // Grid around the viewpoint parallel to the galactic plane, the galactic-centre and
    // north-pole lines, and the Milky Way disc with its label.
    void drawGalacticOverlays();
    // Every entry of names at its star (moved by aberration as the star is), in its colour.
    void drawStarNames();
    // The map-mode scale bar near the lower-left corner: scaleLength parsecs long, with
    // label above it (see scaleBarLabel). Draws nothing in perspective mode.
    void drawScaleBar(float scaleLength, const std::string& label);
    uint8_t draw_galaxy_axis = 1; // the galactic-centre and north-pole lines
    uint8_t draw_our_galaxy = 0;  // the Milky Way disc

    // ===== constellations =====
    void drawLines();
    void drawNames();
    // Copies the current star positions into every constellation point.
    void followStarPositions();
    // Line entry commands: adds the selected star (nothing when none is selected); finishes
    // the constellation being entered with its name label at the view centre.
    void addSelectedStar();
    void finishConstellationAtViewCentre();

protected:
    // Open clusters and galaxies; drawn only while no aberration is shown.
    virtual void drawDeepSky() {}

private:
    // Copies of the settings that parameterCheck compares against.
    struct Cached {
        bool valid = false;
        uint8_t blending = 0, smoothing = 0;
        uint8_t projection = 0;
        double angle = 0, nearPlane = 0, farPlane = 0, width_ortho = 0, near_ortho = 0, far_ortho = 0;
        double vp_distance = 0;
        uint8_t FixVpDistanceZero = 0, relativisticMode = 0;
        float epoch = 0;
    } cached_;
};
