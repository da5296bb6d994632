#pragma once

#include "FilmWriter.h"
#include "Recorder.h"

#include <QDialog>

#include <optional>
#include <vector>

class QComboBox;
class QSpinBox;

// The compressor choice of a compressed AVI film: the encoder, its quality, the key-frame
// interval and an optional data rate.
class CompressorDialog : public QDialog {
    Q_OBJECT
public:
    CompressorDialog(QWidget* parent, const std::vector<FilmEncoder>& encoders, const CompressorChoice& last);
    CompressorChoice choice() const;

    // Shows the dialog; nothing when it is cancelled or no encoder is available.
    static std::optional<CompressorChoice> choose(QWidget* parent, const std::vector<FilmEncoder>& encoders,
                                                  const CompressorChoice& last);

private:
    QComboBox* encoder_ = nullptr;
    QSpinBox* quality_ = nullptr;
    QSpinBox* keyFrames_ = nullptr;
    QSpinBox* dataRate_ = nullptr;
};
