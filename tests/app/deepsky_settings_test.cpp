// SPDX-License-Identifier: GPL-3.0-or-later
// The deep-sky settings as the settings file carries them between runs.
#include "TSDIAppForm.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

// The file sets every deep-sky flag to 1 and PolygonResolution to 3, in two sections, MainForm and
// HippToolForm. The form must load each of them, and must write the two changed values back when
// it closes.
TEST(DeepSkySettings, FlagsAndSphereResolutionComeFromTheSettingsFileAndGoBack) {
    const auto dir = testsupport::tempDir("deepsky-settings");
    const auto ini = dir / "AstervaneSDI.INI";
    std::ofstream(ini) << "[MainForm]\nshow_open_cluster=1\nshow_galaxies=1\ndraw_galaxy_surface=1\n"
                          "show_super_galactic_axis=1\n[HippToolForm]\ndraw_open_cluster_as_point=1\n"
                          "PolygonResolution=3\n";
    TSDIAppForm::Tables tables;
    tables.stars = testsupport::fixtureTable({{1, 0, 0, 10}});
    {
        // The form lives in an inner block, so it is closed and destroyed before the settings file
        // is read back below.
        TSDIAppForm form(tables, ini);
        HippUI& e = form.engine();
        EXPECT_EQ(e.show_open_cluster, 1);
        EXPECT_EQ(e.show_galaxies, 1);
        EXPECT_EQ(e.galaxies.draw_galaxy_surface, 1);
        EXPECT_EQ(e.show_super_galactic_axis, 1);
        EXPECT_EQ(e.draw_open_cluster_as_point, 1);
        EXPECT_EQ(e.PolygonResolution, 3);
        // A PolygonResolution of 3 is expected to become a cluster sphere resolution of 2.
        EXPECT_EQ(e.openClusters.sphereResolution, 2) << "the fine cluster spheres";
        e.galaxies.draw_galaxy_surface = 0;
        e.setPolygonResolution(2);
        // Closing is what writes the settings. The galaxy surface flag and the resolution were
        // changed above; the cluster-as-point flag was not and must still be 1.
        form.close();
    }
    IniFile written(ini);
    // Each default is the opposite of the expected value, so a missing key fails the check.
    EXPECT_FALSE(written.readBool("MainForm", "draw_galaxy_surface", true));
    EXPECT_TRUE(written.readBool("HippToolForm", "draw_open_cluster_as_point", false));
    EXPECT_EQ(written.readInteger("HippToolForm", "PolygonResolution", 0), 2);
}
