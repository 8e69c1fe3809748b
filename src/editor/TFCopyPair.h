#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace platform {
class QtPrompt;
}

// Where the editor's Copy Pair To or Move Pair To puts the pair: after the
// current pair, at the end of the deck, or at a location typed in.
class TFCopyPair : public QDialog {
    Q_OBJECT
public:
    TFCopyPair(bool moving, int pairCount, QWidget* parent = nullptr);

    // Takes the main window's font and the size for the screen's resolution.
    void FormShow();
    void Edit1Change();
    void BCopyToDeckLocationClick();
    // Next, End and Cancel: the dialog ends with the button's result.
    void BCopyToNextPositionClick(int result);

    // The location typed (1 to PairCount + 1), 0 for the other buttons.
    int CopyTarget = 0;

    QPushButton* BCopyToNextPosition;
    QPushButton* BCopyToEnd;
    QPushButton* BCopyToDeckLocation;
    QLineEdit* Edit1;
    QPushButton* BCancel;

private:
    int m_pairCount;
};

// The dialog's request: whether a move runs and the deck's pair count; its
// answer: the choice (TCopyChoice) as the result code and CopyTarget.
inline const QString CopyPairDialogName = QStringLiteral("TFCopyPair");
inline const QString CopyPairMovingArg = QStringLiteral("Moving");
inline const QString CopyPairCountArg = QStringLiteral("PairCount");
inline const QString CopyPairTargetValue = QStringLiteral("CopyTarget");
void RegisterCopyPairDialog(platform::QtPrompt& prompt, QWidget& mainWindow);
