/*
 * Builds the star engine with open-cluster and galaxy layers, adding their sphere lists to GL
 * setup after the stars'.
 */
#include "HippUI.h"

HippUI::HippUI(std::shared_ptr<const catalog::StarTable> stars, catalog::ClusterTable clusters,
               catalog::GalaxyTable galaxyTable)
    : HippData(stars), HippDraw(stars), HippConste(stars), HippStarName(stars), Hipparcos(stars),
      openClusters(std::move(clusters)), galaxies(std::move(galaxyTable)) {}

HippUI::~HippUI() = default;

void HippUI::initGL() {
    Hipparcos::initGL();
    openClusters.buildSphereLists();
    galaxies.buildSphereList();
}

void HippUI::setPolygonResolution(int position) {
    PolygonResolution = position;
    // Maps positions 3, 2 and 1 or 0 to cluster sphere resolutions 2, 1 and 0.
    openClusters.sphereResolution = position == 3 ? 2 : position == 2 ? 1 : 0;
}
