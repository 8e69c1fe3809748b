#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TFFind;

namespace richview {
class RichEdit;
}
namespace platform {
class QtPrompt;
}

// "Search String": the text the question window's find-pair commands look for.
class TFFindPair : public QDialog {
    Q_OBJECT
public:
    TFFindPair(TFFind* find, QWidget* parent = nullptr);

    void FormShow();
    // On OK the text becomes the search text here and in the find window;
    // Cancel leaves both as they were.
    void FormClose(bool ok);

    QString FindPairText;
    QLabel* Label1 = nullptr;
    richview::RichEdit* EFindPair = nullptr;
    QPushButton* BBOK = nullptr;
    QPushButton* BBCancel = nullptr;

private:
    TFFind* m_find;
};

// The find message and the "Search String" dialog shown for their prompts.
void RegisterFindDialogs(platform::QtPrompt& prompt, TFFind& find);
