#pragma once

#include <QDialog>

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace platform {
class QtPrompt;
}

// "Handling of Newly-created Pairs": where a new pair of a Leitner deck with
// the pool in use goes, for this pair or for the rest of the run. It cannot
// be closed before an item is chosen.
class TFEditorBin0 : public QDialog {
    Q_OBJECT
public:
    explicit TFEditorBin0(QWidget* parent = nullptr);

    // Takes the main window's font.
    void FormShow();
    // False while no item is chosen; else the item is kept as the choice.
    bool FormCloseQuery();
    // The item chosen (NewPairBoxChoice), -1 while none is.
    int ItemIndex() const;

    QGroupBox* RGEditorBin0;
    std::array<QRadioButton*, 4> Items{};
    QPushButton* BitBtn1;

protected:
    void done(int result) override;
};

// Shows a new instance of the dialog for each request of the deck store.
void RegisterEditorBin0Dialog(platform::QtPrompt& prompt, QWidget& mainWindow);
