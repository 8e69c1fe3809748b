#pragma once

#include "printing/PrintOptions.h"

#include <QDialog>

#include <functional>
#include <initializer_list>

class QGridLayout;
class QLineEdit;
class QPushButton;
class TRadioGroup;

// What the card and table option dialogs share: the printed font size, the
// buttons, and what OK, Preview and Cancel do to the print command.
class TPrintOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // The dialog's answers: OK (print), Preview, or mrCancel.
    static constexpr int PreviewResult = 8;

    // showFilter opens the pair filter of the command.
    TPrintOptionsDialog(const char* name, QWidget* mainWindow, std::function<void()> showFilter);

    // OK and Preview: a preview is warned about first; the options are then
    // taken and the dialog closes.
    void AnyOptionOKClick(bool preview);
    void BBCancelClick();
    // The printer set-up, and the pair filter.
    void BBPrintSetupClick();
    void BBSelectOutputFilterClick();
    void BBHelpClick();

    TRadioGroup* RGFontSize;
    QLineEdit* EQPFont;
    QPushButton* OKBtn;
    QPushButton* BBPreview;
    QPushButton* BBCancel;
    QPushButton* BBPrintSetup;
    QPushButton* BBSelectOutputFilter;
    QPushButton* BBHelp;

protected:
    // The deck's file name in capitals after the caption's start; the options
    // as the deck holds them, a string of the wrong length put right first.
    TPrintOptions OpenOptions(const QString& captionStart);
    // The options grid, above the buttons.
    QGridLayout* Options() const { return m_options; }
    // Tab goes through the options in this order, then the buttons.
    void SetTabChain(std::initializer_list<QWidget*> options);
    void ShowFontSize();
    void TakeFontSize();
    // Writes the dialog's options into the deck's settings.
    virtual void TakeOptions() = 0;
    // Every way of closing but OK and Preview is a Cancel.
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

    QWidget* m_mainWindow;
    // The string as the dialog opened.
    QString m_opened;

private:
    QGridLayout* m_options;
    std::function<void()> m_showFilter;
};
