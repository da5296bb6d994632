#pragma once

#include "Aberration.h"
#include "FlightState.h"
#include "HippData.h"
#include "PickedStar.h"
#include "StarColour.h"
#include "StarDrawSettings.h"
#include "TextRasteriser.h"
#include "ViewState.h"

#include <map>
#include <string>
#include <vector>

// The drawing engine of the star map: camera and projections, viewpoint magnitudes, the
// star pass and its primitives, the picked star, and the flight and aberration state that
// the drawing follows. Views of the same frame (stereo eyes, dome faces) share this state.
class HippDraw : public virtual HippData,
                 public ViewState,
                 public StarDrawSettings,
                 public StarColourModel,
                 public FlightState,
                 public AberrationState {
public:
    explicit HippDraw(std::shared_ptr<const catalog::StarTable> table);
    ~HippDraw() override;

    // --- camera and projection ---
    // One-time OpenGL state and display lists; call once the context is current.
    virtual void initGL();
    // Viewport and projection for a client area of width × height pixels.
    void resize(int width, int height);
    // Loads the perspective or map projection for width × height into GL_PROJECTION.
    void setProjection(int width, int height);
    // Projection of one stereo eye (eye = -1 left, +1 right) for the stored viewport.
    void setEyeProjection(int eye);
    // The scene transform, in two halves: the view rotation, then the translation to the
    // viewpoint (plus eyeOffset).
    void applyViewRotation() const;
    void applySceneTranslation() const;
    // Advances viewCounter after an image: 1 … viewsPerFrame, then back to 1.
    void advanceViewCounter();
    // One image of the scene into the current buffer (the draw order of the layers).
    virtual void drawScene() = 0;
    // Keeps GL state and projection in step with the settings.
    virtual void parameterCheck() = 0;

    // --- pointer drags (positions in client pixels, y downward) ---
    int lastPointerX = 0, lastPointerY = 0;
    void trackballRotate(int x, int y);
    void dragRaDec(int x, int y);
    void dragTwist(int x, int y);
    void dragDistance(int x, int y);
    void dragAngle(int x, int y);
    void dragMapWidth(int x, int y);

    // --- epochs and magnitudes ---
    // Magnitude mode: 0 catalogue magnitude seen from the Sun, 1 absolute, 2 apparent from
    // the viewpoint.
    uint8_t magnitude = 2;
    std::vector<float> viewMag;      // apparent magnitude from viewpoint, per star and the Sun
    std::vector<float> viewDistance; // distance from viewpoint, parsecs
    float sunViewMag = -2.0f;
    // A change of epoch recomputes the viewpoint magnitudes.
    uint8_t syncEpochMag = 1;

    void updateViewMagnitudes();
    float displayMagnitude(int i) const {
        return magnitude == 2 ? viewMag[i] : magnitude == 1 ? absMag[i] : vmag[i];
    }
    // The Sun's magnitude in the current mode.
    float sunDisplayMagnitude() const { return magnitude == 2 ? sunViewMag : magnitude == 1 ? 4.83f : -2.0f; }
    // Switches the magnitude mode and applies its faintest magnitude and zero-magnitude size.
    // The absolute mode hides stars whose parallax is not larger than its error; leaving it
    // shows them again.
    void selectMagnitudeMode(int mode, float presetMaxMag, float presetSize);

    // --- star drawing ---
    PickedStar picked;
    void starPass();
    void drawSun();
    void drawStar(float size, float x, float y, float z);
    void drawPolygonStar(float size, float x, float y, float z);
    void buildStarLists();
    // Colour and size of star i at display magnitude m; may move p by aberration.
    StarLook starLook(int i, float m, Vector& p);
    // True when the Sun (at the origin) sits at the eye and is not drawn.
    bool sunAtEye() const {
        return eyeAtViewpoint() && viewpoint.x == 0 && viewpoint.y == 0 && viewpoint.z == 0;
    }

    // --- picking ---
    // Picks the star (or the Sun) under the pointer at x, y (window pixels, origin top
    // left) of a width × height client area, or clears the selection.
    void pick(int x, int y, int width, int height);
    // Fills the picked-star record for a star index; out-of-range indices only clear index.
    void selectByIndex(int index);
    // Selects the first star with this HIP number (0: the Sun), or clears the index.
    void selectByHip(int hipNumber);

    // --- aberration ---
    // Moves p as the traveller moving at β sees it; returns the Doppler factor (1 when
    // nothing changes).
    float aberrationTransform(Vector& p);
    // True while the aberration display is active for the current image.
    bool aberrationShown() const { return beta != 0 && projection == 0; }

    // --- text labels ---
    // Draws utf8 at the current raster position in the current colour: the lower-left
    // corner of its pixels 2 below the raster position, which then advances by the text
    // width + 2. Each distinct string is rasterised once into its own display list.
    void drawText(const std::string& utf8);
    // Text pixels for labels, installed by the application; none installed, no labels.
    TextRasteriser* textRasteriser = nullptr;
    // Label string → its display list; the lists live as long as the GL context.
    std::map<std::string, unsigned> textLabelLists;

    // Ratio of halo radius to core radius of polygon star discs; read from the settings
    // before the display lists are built.
    float hipp_displaylist_star_ratio = 6;

protected:
    // Fills GL_PROJECTION for the current mode; the matrix mode is GL_PROJECTION on entry.
    void loadProjection(int width, int height) const;

private:
    // Halo scale of the star being drawn (black-body 1.6, old model 1.0).
    float haloScale_ = 1.6f;
    // The point size last set, so that runs of equal sizes set it once.
    float lastPointSize_ = -1;

    // Selection buffer of picking, sized so that a crowded pick cannot overflow it.
    std::vector<unsigned> selectBuffer_;

    // The grid-to-star line of a star inside the grid box.
    void drawGridStarLine(const Vector& d, const Vector& viewpointGalactic);
};
