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
};
