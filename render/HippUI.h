#pragma once

#include "DeepSky.h"
#include "Hipparcos.h"

// The engine object the main window owns: the star map plus the deep-sky layers.
class HippUI : public Hipparcos {
public:
    HippUI(std::shared_ptr<const catalog::StarTable> stars, catalog::ClusterTable clusters,
           catalog::GalaxyTable galaxies);
    ~HippUI() override;

    DAML02 openClusters;
    NBG1988 galaxies;

    uint8_t show_open_cluster = 0;
    uint8_t draw_open_cluster_as_point = 0;
    uint8_t show_open_cluster_name = 0;
    uint8_t show_galaxies = 0;
    uint8_t show_galaxy_names = 0;
    uint8_t show_super_galactic_axis = 0;

    // The star lists and tables, then the deep-sky sphere lists.
    void initGL() override;
    // The polygon-resolution setting (0 … 3): star discs of 8 … 64 segments, and the
    // cluster spheres coarse, coarse, medium, fine. Controls set the resolution here.
    void setPolygonResolution(int position);

    // The deep-sky passes, each in its own frame under the scene transform: clusters (lit
    // translucent spheres, points, names), then galaxies (supergalactic axes and plane
    // grid, points and flat spheres, names). Every flag is tested on its own.
    void drawOpenClusters();
    void drawGalaxies();

protected:
    void drawDeepSky() override;
};
