/*
 * Lets the user pick the encoder and settings for a compressed AVI film. The constructor builds a
 * form with one encoder combo box and three spin boxes seeded from the previous choice, and
 * choice() reads them back into a CompressorChoice. choose() ties the two together: it refuses an
 * empty encoder list, runs the dialog modally and reads it only when accepted. The data rate box
 * shows kilobytes per second, while CompressorChoice holds bits per second.
 */
#include "CompressorDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QMessageBox>
#include <QSpinBox>

CompressorDialog::CompressorDialog(QWidget* parent, const std::vector<FilmEncoder>& encoders,
                                   const CompressorChoice& last)
    : QDialog(parent) {
    setObjectName("CompressorDialog");
    setWindowTitle("ビデオの圧縮");
    auto* form = new QFormLayout(this);
    encoder_ = new QComboBox(this);
    encoder_->setObjectName("ComboBoxCompressor");
    for (const FilmEncoder& e : encoders)
        encoder_->addItem(QString::fromStdString(e.label), QString::fromStdString(e.name));
    const int lastIndex = encoder_->findData(QString::fromStdString(last.encoder));
    // A previous encoder that is no longer in the list falls back to the first item.
    encoder_->setCurrentIndex(lastIndex >= 0 ? lastIndex : 0);
    form->addRow("圧縮プログラム", encoder_);

    quality_ = new QSpinBox(this);
    quality_->setObjectName("SpinBoxQuality");
    // The minimum of -1 shows the special-value text instead of a number, so -1 is the value that
    // stands for the encoder's default quality.
    quality_->setRange(-1, 100);
    quality_->setSpecialValueText("既定値");
    quality_->setValue(last.quality);
    form->addRow("圧縮の品質", quality_);

    keyFrames_ = new QSpinBox(this);
    keyFrames_->setObjectName("SpinBoxKeyFrames");
    keyFrames_->setRange(0, 10000);
    keyFrames_->setSpecialValueText("既定値");
    keyFrames_->setSuffix(" フレームごと");
    keyFrames_->setValue(last.keyFrameInterval);
    form->addRow("キーフレーム", keyFrames_);

    dataRate_ = new QSpinBox(this);
    dataRate_->setObjectName("SpinBoxDataRate");
    dataRate_->setRange(0, 1000000);
    dataRate_->setSpecialValueText("指定なし");
    dataRate_->setSuffix(" KB/秒");
    // Converts bits per second to KB/s: 4,000,000 / 8000 = 500. Integer division drops remainders,
    // so 4,004,000 also shows 500 and comes back as 4,000,000; 0 shows the special text.
    dataRate_->setValue(last.bitRate / 8000);
    form->addRow("データレート", dataRate_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

CompressorChoice CompressorDialog::choice() const {
    CompressorChoice c;
    c.encoder = encoder_->currentData().toString().toStdString();
    c.quality = quality_->value();
    c.keyFrameInterval = keyFrames_->value();
    c.bitRate = dataRate_->value() * 8000;
    return c;
}

std::optional<CompressorChoice> CompressorDialog::choose(QWidget* parent,
                                                         const std::vector<FilmEncoder>& encoders,
                                                         const CompressorChoice& last) {
    if (encoders.empty()) {
        QMessageBox::warning(parent, "Astervane2", "この環境には AVI 用の圧縮プログラムがありません。");
        return std::nullopt;
    }
    CompressorDialog dialog(parent, encoders, last);
    // The dialog lives on the stack, so choice() is read here before it is destroyed.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
}
