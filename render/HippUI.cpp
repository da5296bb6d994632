#include "HippUI.h"

HippUI::HippUI(std::shared_ptr<const catalog::StarTable> stars, catalog::ClusterTable clusters,
               catalog::GalaxyTable galaxyTable)
    : HippData(stars), HippDraw(stars), HippConste(stars), HippStarName(stars), Hipparcos(stars),
      openClusters(std::move(clusters)), galaxies(std::move(galaxyTable)) {}

HippUI::~HippUI() = default;
