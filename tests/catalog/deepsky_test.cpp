// SPDX-License-Identifier: GPL-3.0-or-later
// The deep-sky model: cluster radii on the built table's real rows.
#include "DeepSky.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

int indexOf(const catalog::ClusterTable& t, const std::string& name) {
    for (int i = 0; i < t.count(); ++i)
        if (t.clusterName[i] == name) return i;
    return -1;
}

} // namespace

TEST(OpenClusters, RadiusIsWhatHalfTheDiameterSubtendsAtTheDistance) {
    ASTERVANE_REQUIRE_TABLES();
    const DAML02 clusters(catalog::loadClusterTable(testsupport::binDir() / catalog::kClusterTableFile));
    EXPECT_EQ(clusters.table.count(), 1192) << "every catalogue row with a distance and a diameter";
    // Radii worked out by hand from the catalogue's diameter (arc minutes) and distance.
    const struct {
        const char* name;
        float diameter, distance, radius;
    } rows[] = {
        {"Melotte 22", 120, 133, 2.3215f}, // the Pleiades
        {"Melotte 25", 330, 45, 2.1615f},  // the Hyades: the largest apparent size here
        {"NGC 2632", 70, 187, 1.9039f},    // Praesepe
        {"NGC 1976", 47, 414, 2.8301f},    // the Orion Nebula cluster
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const int i = indexOf(clusters.table, r.name);
        ASSERT_GE(i, 0);
        EXPECT_FLOAT_EQ(clusters.table.clusterDiameter[i], r.diameter);
        EXPECT_FLOAT_EQ(clusters.table.clusterDistance[i], r.distance);
        EXPECT_NEAR(clusters.clusterRadius[i], r.radius, 1e-4f);
    }
    for (int i = 0; i < clusters.table.count(); ++i)
        ASSERT_TRUE(clusters.clusterRadius[i] > 0 && std::isfinite(clusters.clusterRadius[i]))
            << clusters.table.clusterName[i];
}
