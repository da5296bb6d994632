// Text labels: each distinct string rasterised once into a bitmap display list.
#include "HippDraw.h"

#include <GL/gl.h>

namespace {

const GLubyte kNoPixels = 0;

// Lists the program creates by number (star discs, polygon discs, font glyphs). They may
// be built after the first label, so a label must never take one of these numbers.
bool isFixedList(GLuint n) {
    return (n >= 2 && n <= 10) || (n >= 100 && n <= 165) || (n >= 1000 && n <= 1254);
}

// A fresh list number outside the fixed ranges; 0 when GL has none to give. The fixed
// numbers handed out on the way stay reserved and are overwritten by their builders.
GLuint newLabelList() {
    GLuint n = glGenLists(1);
    while (n != 0 && isFixedList(n))
        n = glGenLists(1);
    return n;
}

// Records the label's bitmap into list n. A bitmap whose pixel rows are shorter than its
// size claims is drawn as an empty one of the same advance.
void compileLabel(GLuint n, const TextBitmap& b) {
    const bool complete =
        b.width > 0 && b.height > 0 && b.bits.size() >= size_t(b.bytesPerRow()) * size_t(b.height);
    const int width = b.width > 0 ? b.width : 0;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glNewList(n, GL_COMPILE);
    if (complete)
        glBitmap(b.width, b.height, 0, 2, float(b.width + 2), 0, b.bits.data());
    else // a valid pointer even for no pixels: some drivers fail on a null one in a list
        glBitmap(0, 0, 0, 0, float(width + 2), 0, &kNoPixels);
    glEndList();
    glPopClientAttrib();
}

} // namespace

void HippDraw::drawText(const std::string& utf8) {
    auto label = textLabelLists.find(utf8);
    if (label == textLabelLists.end()) {
        // Without a rasteriser nothing is cached, so a later one still gets every string.
        if (!textRasteriser) return;
        if (textLabelLists.size() >= kLabelCacheSize) forgetStaleLabels();
        const GLuint n = newLabelList();
        if (n == 0) return;
        compileLabel(n, textRasteriser->rasterise(utf8));
        label = textLabelLists.emplace(utf8, TextLabel{n, labelFrame}).first;
    }
    label->second.lastFrame = labelFrame;
    glPushAttrib(GL_LIST_BIT);
    glCallList(label->second.list);
    glPopAttrib();
}

void HippDraw::forgetStaleLabels() {
    // Labels of this frame and the last stay: they are what the view shows now.
    for (auto it = textLabelLists.begin(); it != textLabelLists.end();) {
        if (it->second.lastFrame + 2 <= labelFrame) {
            glDeleteLists(it->second.list, 1);
            it = textLabelLists.erase(it);
        } else {
            ++it;
        }
    }
}
