/*
 * A modal dialog whose operations force the text of column groups in the deck's first table to the
 * default fonts, and which cannot be undone. GroupButtons pairs each of six buttons with a column
 * group from ColumnGroups by position, and BBAllToDef applies every group. Each click asks for
 * confirmation, then calls ForceColumnFont with the keep-effects choice, marks the source changed
 * and sets BatchFontApplied, which the registration returns to the caller. FitMemo sizes the
 * warning box to its text: once at construction, and again in FormShow after the main window's
 * font is taken.
 */
#include "settings/TFBatchFont.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "platform/Prompt.h"
#include "settings/BatchFont.h"
#include "settings/SettingsDialogs.h"
#include "shell/StatisticsGroups.h"
#include "shell/WaitCursor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFBatchFont::TFBatchFont(QWidget* mainWindow, QWidget* parent)
    : QDialog(parent ? parent : mainWindow)
    , Memo1(new QPlainTextEdit(this))
    , CBKeepFontEffects(new QCheckBox(QStringLiteral("Retain font effects (e.g. bold, underline, color) of modified text"), this))
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FBatchFont"));
    setWindowTitle(QStringLiteral("Batch Font Operations"));
    setModal(true);

    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // The warning is read-only and takes no focus, so Tab passes over it.
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setPlainText(QStringLiteral("WARNING!!! None of the operations initiated from this dialog can be undone! \n"
                                       "Consider making a backup of your study file before continuing.  You may also \n"
                                       "want to review the related Help topic by clicking the Help button."));
    // With no wrapping and no scroll bars the whole text must fit the box, and FitMemo ensures
    // that.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FitMemo();
    CBKeepFontEffects->setObjectName(QStringLiteral("CBKeepFontEffects"));

    auto* operations = new QVBoxLayout;
    BBQToQDef = AddButton(*this, *operations, QStringLiteral("Force ALL Question Text to Question Default Font"), "BBQToQDef");
    BBAToADef = AddButton(*this, *operations, QStringLiteral("Force ALL Answer Text to Answer Default Font"), "BBAToADef");
    BBMCToADef
        = AddButton(*this, *operations, QStringLiteral("Force ALL Multiple Choice Answers To Answer Default Font"), "BBMCToADef");
    BBFIBToADef = AddButton(
        *this, *operations, QStringLiteral("Force ALL Fill-in-the-blank Answers To Answer Default Font"), "BBFIBToADef");
    BBHToQDef = AddButton(*this, *operations, QStringLiteral("Force ALL Hints To Question Default Font"), "BBHToQDef");
    BBCToADef = AddButton(*this, *operations, QStringLiteral("Force ALL Comments To Answer Default Font"), "BBCToADef");
    BBAllToDef = AddButton(
        *this, *operations, QStringLiteral("Force ALL Text To Appropriate Default Font (Do all 6 of the above) "), "BBAllToDef");
    // Each button passes itself to the one shared handler, which tells the groups apart by
    // comparing pointers.
    for (QPushButton* button : GroupButtons())
        connect(button, &QPushButton::clicked, this, [this, button] { BBQToQDefClick(button); });
    // BBAllToDef is not in GroupButtons, so it is connected here on its own.
    connect(BBAllToDef, &QPushButton::clicked, this, [this] { BBQToQDefClick(BBAllToDef); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addLayout(operations);
    layout->addWidget(CBKeepFontEffects);
    const TDialogButtons buttons = AddDialogButtons(*layout, *this);
    OKBtn = buttons.OKBtn;
    CancelBtn = buttons.CancelBtn;
    HelpBtn = buttons.HelpBtn;
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TFBatchFont::HelpBtnClick);
}

std::array<QPushButton*, 6> TFBatchFont::GroupButtons() const
{
    return {BBQToQDef, BBAToADef, BBMCToADef, BBFIBToADef, BBHToQDef, BBCToADef};
}

void TFBatchFont::FormShow()
{
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    FitMemo();
}

void TFBatchFont::FitMemo()
{
    // The warning is read whole, line by line, in whatever font the dialog has.
    const QFontMetrics metrics = Memo1->fontMetrics();
    int widest = 0;
    for (const QString& line : Memo1->toPlainText().split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Frame and document margin on both sides plus 4 spare pixels: a frame of 1 and a margin of 4
    // give 2 * 5 + 4 = 14.
    const int frame = 2 * (Memo1->frameWidth() + int(Memo1->document()->documentMargin())) + 4;
    Memo1->setMinimumWidth(widest + frame);
    // Exactly three lines high, one for each line of the warning.
    Memo1->setFixedHeight(metrics.lineSpacing() * 3 + frame);
}

void TFBatchFont::BBQToQDefClick(QPushButton* button)
{
    if (platform::showMessage(QStringLiteral("Warning"),
            QStringLiteral("This operation cannot be undone. Are you sure you wish to continue?"), platform::MsgButtons::YesNo,
            platform::MsgIcon::Warning)
        != platform::MsgAnswer::Yes)
        return;
    rvf::TRVTableItemInfo* table = DeckDocuments().RichViewEdit1.firstTable();
    // With no table nothing is changed, and BatchFontApplied keeps its value.
    if (!table)
        return;
    // The wait cursor lasts until the method returns.
    const WaitCursor wait;
    const std::span<const TColumnGroup> groups = ColumnGroups();
    const std::array<QPushButton*, 6> buttons = GroupButtons();
    for (size_t k = 0; k < groups.size(); ++k) {
        // Position k pairs a button with its group; BBAllToDef matches every position.
        if (button == buttons[k] || button == BBAllToDef)
            ForceColumnFont(*table, groups[k], CBKeepFontEffects->isChecked());
    }
    // The source is written with the deck's next save or close, which asks nothing for it.
    Deck().SourceChanged = true;
    // This stays true for the rest of the dialog's life, whatever button closes it.
    BatchFontApplied = true;
}

void TFBatchFont::HelpBtnClick()
{
    OpenHelp(86);
}
