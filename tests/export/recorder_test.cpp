// Recording from the main window: image sequences, flight-only recordings with hold frames,
// films, the shortcuts, and a frame that cannot be written.
#include "FilmProbe.h"
#include "RecorderFixture.h"

#include <QImage>

// File type 2 records PNG files. The view is turned to the pole with a large star size, so the
// frame has something bright to find.
TEST_F(RecorderTest, F12RecordsANumberedPngSequenceOfTheViewSize) {
    // The bright star near the pole as a large disc in the middle: an image really drawn.
    form->engine().rotDEC = 89;
    form->engine().star_size = 60;
    enableRecorder(2);
    click("RadioGroupKeyboardShortcut_1");
    // With shortcut choice 1, F12 without Ctrl both starts and stops the recording.
    form->keyReleased(vk::F12, false);
    ASSERT_TRUE(recording());
    EXPECT_EQ(form->windowTitle(), "録画中");
    EXPECT_EQ(control<QAbstractButton>("ButtonRecStop")->text(), "録画中");
    EXPECT_EQ(control<QLabel>("LabelRecStopStatus")->text(), "録画中");
    frames(45); // three seconds at 15 frames per second
    EXPECT_EQ(control<QLabel>("LabelCurrentFrame")->text(), "45");
    form->keyReleased(vk::F12, false);
    EXPECT_FALSE(recording());
    EXPECT_EQ(form->windowTitle(), "Astervane2");
    // Stopping clears the frame counter and restores the window title.
    EXPECT_EQ(control<QLabel>("LabelCurrentFrame")->text(), "");
    EXPECT_EQ(control<QLabel>("LabelRecStopStatus")->text(), "停止中");

    // The names are zero-padded, so their order is the frame order, and the first and last names
    // bound the sequence.
    const auto names = files(".png");
    ASSERT_EQ(names.size(), 45u);
    EXPECT_EQ(*names.begin(), "H0000000.png");
    EXPECT_EQ(*names.rbegin(), "H0000044.png");
    const QImage first((dir / "H0000000.png").c_str());
    EXPECT_EQ(first.size(), viewSize());
    // Counts pixels brighter than grey 60; at least 21 must be lit.
    int lit = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            lit += qGray(first.pixel(x, y)) > 60;
    EXPECT_GT(lit, 20) << "the star drawn into the frame is in the file";
}

// Only choice 1 with F12 and no Ctrl, or choice 2 with Ctrl+R, toggles the recording. Choice 0,
// the other key, R without Ctrl, flight-only mode or a switched-off recorder leave it alone.
TEST_F(RecorderTest, ShortcutsStartAndStopOnlyAsChosen) {
    const struct {
        bool enabled, flightOnly;
        int choice, key;
        bool ctrl, toggles;
    } cases[] = {
        {true, false, 1, vk::F12, false, true},  {true, false, 2, vk::R, true, true},
        {true, false, 1, vk::R, true, false},    {true, false, 2, vk::F12, false, false},
        {true, false, 0, vk::F12, false, false}, {true, false, 2, vk::R, false, false},
        {true, true, 1, vk::F12, false, false},  {false, false, 1, vk::F12, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.choice) + " key " + std::to_string(c.key));
        enableRecorder(2);
        click(("RadioGroupKeyboardShortcut_" + std::to_string(c.choice)).c_str());
        // The check box keeps its state from the previous case, so it is clicked only when it
        // differs from the case.
        if (control<QAbstractButton>("CheckBoxRecFlightOnly")->isChecked() != c.flightOnly)
            click("CheckBoxRecFlightOnly");
        // The recorder is switched off after the shortcut is chosen, since the choice is disabled
        // while the recorder is off.
        if (!c.enabled) click("CheckBoxSaveAnimation");
        form->keyReleased(c.key, c.ctrl);
        EXPECT_EQ(recording(), c.toggles);
        // Stops any recording so the next case starts idle.
        if (recording()) form->toggleRecording();
    }
}

TEST_F(RecorderTest, FlightOnlyRecordingHoldsFramesBeforeDepartureAndAfterArrival) {
    enableRecorder(2);
    click("CheckBoxRecFlightOnly");
    EXPECT_EQ(control<QAbstractButton>("ButtonRecStop")->text(), "●移動");
    form->engine().selectByIndex(0);
    // Target 0 is selected first; without a selection the button only reports an error.
    click("ButtonRecStop"); // starts the flight, and the recording with it
    ASSERT_TRUE(recording());
    EXPECT_EQ(control<QAbstractButton>("ButtonRecStop")->text(), "■停止");
    // Read right after the start, framesLeft + 1 is the number of frames the flight itself will
    // draw.
    const int flightFrames = form->engine().framesLeft + 1;
    EXPECT_FLOAT_EQ(form->engine().flightFps, 15) << "flights run at the recording rate";
    // Each AppIdle runs one pass of the frame loop. The 10000 cap ends the test if the recording
    // never stops itself.
    for (int i = 0; i < 10000 && recording(); ++i)
        form->AppIdle();
    EXPECT_FALSE(recording()) << "the recording ends by itself after the flight";
    // 10 frames before departure, the flight, 11 frames after arrival.
    EXPECT_EQ(files(".png").size(), size_t(10 + flightFrames + 11));
    // The flight must finish at its target, not stop short.
    EXPECT_EQ(form->engine().viewpoint, form->engine().target);
    EXPECT_EQ(control<QAbstractButton>("ButtonRecStop")->text(), "●移動");
}

TEST_F(RecorderTest, FlightOnlyWithNothingSelectedSaysSo) {
    enableRecorder(2);
    click("CheckBoxRecFlightOnly");
    click("ButtonRecStop");
    EXPECT_FALSE(recording());
    EXPECT_TRUE(message().contains("選択されていません"));
}

TEST_F(RecorderTest, AFrameThatCannotBeWrittenEndsTheRecordingAndSaysWhy) {
    // A folder named like the third image makes that write fail.
    std::filesystem::create_directory(dir / "H0000002.png"); // in the way of the third frame
    enableRecorder(2);
    click("ButtonRecStop");
    // Images are written behind the frame loop: the recording ends within a few frames.
    for (int i = 0; i < 200 && recording(); ++i) {
        // qWait gives the image writer behind the frame loop time to reach the failing file.
        form->AppIdle();
        QTest::qWait(5);
    }
    EXPECT_FALSE(recording());
    const auto written = files(".png");
    // The two frames before the failure are still written.
    EXPECT_TRUE(written.count("H0000000.png") && written.count("H0000001.png"));
    EXPECT_LT(written.size(), 10u) << "nothing much is written after the lost frame";
    const QString text = message();
    // The message names the file and the system's reason, which is "Is a directory" here.
    EXPECT_TRUE(text.contains("H0000002.png")) << text.toStdString();
    EXPECT_TRUE(text.contains("Is a directory")) << text.toStdString();
    // The failure returns the page to its stopped state, as a normal stop does.
    EXPECT_EQ(control<QLabel>("LabelRecStopStatus")->text(), "停止中");
    EXPECT_TRUE(control<QWidget>("CheckBoxSaveAnimation")->isEnabled());
}

// Type 3 is an uncompressed AVI and type 4 a compressed film. The two hooks stand in for the save
// dialog and the compressor dialog.
TEST_F(RecorderTest, FilmsOfTheViewWithOneFramePerDrawnFrame) {
    const struct {
        int type;
        const char* file;
        const char* encoder;
        const char* codec;
    } cases[] = {
        {3, "raw.avi", "", "rawvideo"}, {4, "mjpeg.avi", "mjpeg", "mjpeg"}, {4, "film.mp4", "", "h264"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        enableRecorder(c.type);
        const auto path = dir / c.file;
        form->recorder().chooseFilmFile = [&](const QString&) {
            return QString::fromStdString(path.string());
        };
        bool compressorAsked = false;
        form->recorder().chooseCompressor = [&](const CompressorChoice&) {
            compressorAsked = true;
            return std::optional<CompressorChoice>(CompressorChoice{c.encoder});
        };
        click("ButtonRecStop");
        ASSERT_TRUE(recording());
        // recordingBusy is set only while a film is being written.
        EXPECT_TRUE(form->recordingBusy);
        frames(6);
        click("ButtonRecStop");
        EXPECT_FALSE(recording());
        EXPECT_FALSE(form->recordingBusy);
        // Only a compressed .avi asks for a compressor; the .mp4 picks its own.
        EXPECT_EQ(compressorAsked, std::string(c.file).ends_with(".avi") && c.type == 4);
        const FilmInfo info = probeFilm(path);
        EXPECT_EQ(info.decodedFrames, 6);
        // The width needs no rounding, because the view's width is kept even.
        EXPECT_EQ(info.width, viewSize().width());
        // yuv420p films have even sizes.
        EXPECT_EQ(info.height, c.type == 3 ? viewSize().height() : viewSize().height() & ~1);
        // Films run at the recording rate of 15 frames per second.
        EXPECT_EQ(info.rateNum, 15);
        EXPECT_EQ(info.codec, c.codec);
    }
}

TEST_F(RecorderTest, FilmThatCannotStartShowsItsMessageAndStaysIdle) {
    // An uncompressed AVI is used, so the only failure left is opening the file.
    enableRecorder(3);
    form->recorder().chooseFilmFile = [&](const QString&) {
        return QString::fromStdString((dir / "missing" / "film.avi").string());
    };
    click("ButtonRecStop");
    EXPECT_FALSE(recording());
    EXPECT_FALSE(form->recordingBusy);
    EXPECT_TRUE(message().startsWith("Unable to open avi file.")) << message().toStdString();

    // A cancelled save dialog leaves the recorder idle and says nothing.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "RecorderMessage") w->close();
    // An empty path means the save dialog was cancelled.
    form->recorder().chooseFilmFile = [](const QString&) { return QString(); };
    click("ButtonRecStop");
    EXPECT_FALSE(recording());
    EXPECT_FALSE(form->recordingBusy);
    EXPECT_TRUE(message().isEmpty());
}

TEST_F(RecorderTest, FlightOnlyFilmIsNamedBeforeTheFlightMoves) {
    enableRecorder(3);
    click("CheckBoxRecFlightOnly");
    form->engine().selectByIndex(0);
    const auto path = dir / "flight.avi";
    int flightFrames = 0;
    form->recorder().chooseFilmFile = [&](const QString&) {
        // The flight has not started while the file name is being asked for.
        EXPECT_LT(form->engine().framesLeft, 0) << "no flight while the dialog is open";
        for (int i = 0; i < 50; ++i)
            form->AppIdle(); // the frame loop runs under the dialog
        return QString::fromStdString(path.string());
    };
    click("ButtonRecStop");
    ASSERT_TRUE(recording());
    // Measured after the click, when the file has been chosen and the flight has begun.
    flightFrames = form->engine().framesLeft + 1;
    for (int i = 0; i < 10000 && recording(); ++i)
        form->AppIdle();
    EXPECT_FALSE(recording());
    // The film holds the same hold frames and flight frames as the PNG recording does.
    EXPECT_EQ(probeFilm(path).decodedFrames, 10 + flightFrames + 11);
}
