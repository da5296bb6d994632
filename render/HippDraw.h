#pragma once

#include "Aberration.h"
#include "FlightState.h"
#include "GlyphAtlas.h"
#include "HippData.h"
#include "PickedStar.h"
#include "StarColour.h"
#include "StarDrawSettings.h"
#include "TextRasteriser.h"
#include "ViewState.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class StarBatch;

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
    // The star pass of an image: the batched pass, or the per-star pass when batching is off,
    // unavailable, or the image is drawn in selection mode.
    void drawStars();
    // Per star in index order, one primitive each through immediate mode: the reference that
    // the batched pass and the pick are compared against.
    void starPass();
    // The same stars, looks and primitives as starPass, drawn in a few vertex-array draws.
    // Additive blending without depth writes makes the order of the stars irrelevant; a
    // star-to-grid line (which writes depth) splits the pass where it is drawn.
    void starPassBatched();
    // Off: every image uses starPass (tests compare the two).
    bool useBatchedStarPass = true;
    void drawSun();
    void drawStar(float size, float x, float y, float z);
    void drawPolygonStar(float size, float x, float y, float z);
    void buildStarLists();

    // What drawStar makes of a star of this size at p: the primitive, where it is drawn
    // (moved toward the eye in stereo) and at what size (clamped, dome-corrected points).
    struct StarPrimitive {
        enum Kind { Point, Bitmap, Polygon } kind;
        Vector p;
        float size;
    };
    StarPrimitive starPrimitive(float size, Vector p) const;
    // Where a star at p is drawn in a stereo frame (moved toward the eye); p otherwise.
    Vector stereoPosition(const Vector& p) const;
    // Orientation and scale of a polygon disc of this size at p, and its core list.
    struct PolygonDisc {
        double azimuth, polar; // degrees
        double scale;
        unsigned coreList; // the halo list follows it
        int segments;
    };
    PolygonDisc polygonDisc(float size, const Vector& p) const;
    // Colour and size of star i at display magnitude m; may move p by aberration.
    StarLook starLook(int i, float m, Vector& p);
    // True when the Sun (at the origin) sits at the eye and is not drawn.
    bool sunAtEye() const {
        return eyeAtViewpoint() && viewpoint.x == 0 && viewpoint.y == 0 && viewpoint.z == 0;
    }

    // --- picking ---
    // Picks the star (or the Sun) under the pointer at x, y (window pixels, origin top
    // left) of a width × height client area, or clears the selection. Found on the processor
    // from the image's own projection, filters, looks and primitives: the nearest by depth in
    // the 10 × 10 pixel pick box, the later star at equal depth. A pick only reads the scene:
    // it never advances motions, flights, turns or recordings.
    void pick(int x, int y, int width, int height);
    // The same pick by drawing the scene in OpenGL selection mode: the reference for pick.
    // The program does not use it (selection passes leak memory in some drivers).
    void pickBySelection(int x, int y, int width, int height);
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
    // The single-byte glyphs of designations and line lengths, built by the application.
    GlyphAtlas glyphAtlas;
    // Label string → its display list and the frame it was last drawn in. Texts that change
    // every frame (distances, flight figures, scale labels) would otherwise pile up lists for
    // as long as the program runs: once the cache holds more than kLabelCacheSize labels,
    // those not drawn in the last two frames give their lists back.
    struct TextLabel {
        unsigned list;
        unsigned long lastFrame;
    };
    std::map<std::string, TextLabel> textLabelLists;
    static constexpr size_t kLabelCacheSize = 512;
    // Frames drawn, as the label cache counts them (each image that runs the frame's work).
    unsigned long labelFrame = 0;

    // Ratio of halo radius to core radius of polygon star discs; read from the settings
    // before the display lists are built.
    float hipp_displaylist_star_ratio = 6;

protected:
    // Fills GL_PROJECTION for the current mode; the matrix mode is GL_PROJECTION on entry.
    void loadProjection(int width, int height) const;

    // Set while an image is drawn only to be read (the selection-mode pick): the image then
    // skips the once-per-frame work (motions, flight step) and leaves viewCounter alone.
    bool readOnlyImage_ = false;

    // The star pass's walk over the Sun and the catalogue (StarVisit.h): which stars an
    // image draws, in order, with their looks, and the star-to-grid lines. Every way of
    // drawing or picking stars walks it, so they cannot disagree about a star.
    template <class Sink> void visitSun(Sink& sink);
    template <class Sink> void visitStarPass(Sink& sink);

private:
    // Halo scale of the star being drawn (black-body 1.6, old model 1.0).
    float haloScale_ = 1.6f;
    // The point size last set, so that runs of equal sizes set it once.
    float lastPointSize_ = -1;
    // The core/halo ratio the polygon lists were built with.
    double polygonListRatio_ = 6;

    // Selection buffer of picking, sized so that a crowded pick cannot overflow it.
    std::vector<unsigned> selectBuffer_;
    // Arrays and GL program of the batched star pass (StarBatch.h).
    std::unique_ptr<StarBatch> starBatch_;

    // Deletes the lists of labels not drawn in this frame or the last.
    void forgetStaleLabels();

    // The grid-to-star line of a star inside the grid box.
    void drawGridStarLine(const Vector& d, const Vector& viewpointGalactic);
    // The batched pass's program (built by initGL) and whether it can draw.
    void initStarBatch();
    bool starBatchReady() const;
    // Draws what the batched pass has gathered so far and empties it.
    void flushStarBatch();
    // Draws what the batched pass has gathered and keeps it.
    void drawStarBatch();
    // Everything the batched pass's arrays are made from apart from the catalogue itself; empty
    // when they also depend on where the eye is (stereo, dome correction, aberration) or are
    // split by grid lines, and are then gathered again for every image.
    std::vector<double> starBatchKey(float minimumPointSize) const;
    // Counts the recomputations of viewMag, so the batched pass sees when they change.
    unsigned viewMagGeneration_ = 0;
    // The star walk's sink of the per-star pass and the Sun.
    struct ImmediateSink;
};
