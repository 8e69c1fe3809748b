/*
 * Runs OK, Cancel and the buttons that change a setting at once. OK checks every number box
 * through NumbersAreWhole, hands Entries() to TakeOptions, adjusts the study windows and validates
 * the set-up. It then closes with mrAbort when TakeOptions asks for the deck to be opened again,
 * else mrOk. The colour and font buttons go through the prompt service's ColorDialog and
 * FontDialog, passing the program's custom colours in and out, and write the choice straight into
 * the settings and the windows on show. The folder and file buttons only fill a text box, whose
 * value is taken at OK.
 */
#include "settings/TFOptionsDlg.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/ProgramSettings.h"
#include "deck/SelectionPools.h"
#include "platform/Prompt.h"
#include "platform/WinPath.h"
#include "richview/RichEdit.h"
#include "settings/OptionsLook.h"
#include "settings/OptionsReopen.h"
#include "settings/SettingsDialogs.h"
#include "shell/ModalResult.h"
#include "shell/ProgramLook.h"
#include "shell/ProgramWindows.h"
#include "shell/TFMain.h"
#include "study/PictureBox.h"
#include "study/StudyColours.h"
#include "study/TFAnswer.h"
#include "study/TFQuestion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <optional>

// OK, Cancel and the buttons that act at once.

namespace {

using platform::MsgAnswer;

// A colour of the settings as the colour dialog takes it, and back.
QVariantMap ColourRequest(int colour)
{
    // Each custom colour is sent as a line keyed by a letter counted up from A by its index: index
    // 0 becomes ColorA=..., index 1 ColorB=..., and so on.
    QStringList custom;
    const TProgramSettings& program = ProgramSettings();
    for (size_t k = 0; k < program.Color.size(); ++k)
        custom.append(QStringLiteral("Color") + QChar(u'A' + int(k)) + u'=' + program.Color[k]);
    return {{QStringLiteral("Color"), colour}, {QStringLiteral("CustomColors"), custom}};
}

// Reads the dialog's custom colours back by position. For a line ColorC=FF00AA, slot 2 gets the at
// most six characters after the '=', here FF00AA. Lines past the program's slot count are dropped,
// and a line with no '=' leaves its slot as it was.
void KeepCustomColours(const QStringList& custom)
{
    TProgramSettings& program = ProgramSettings();
    for (qsizetype k = 0; k < custom.size() && size_t(k) < program.Color.size(); ++k) {
        const qsizetype equals = custom[k].indexOf(u'=');
        if (equals >= 0)
            program.Color[size_t(k)] = custom[k].mid(equals + 1, 6);
    }
}

// The colour dialog, starting at the colour given; the colour chosen, the
// program's custom colours kept. Nothing when it is cancelled.
std::optional<int> ChooseColour(int colour)
{
    const platform::DialogResult chosen = platform::prompt().dialog({QStringLiteral("ColorDialog"), ColourRequest(colour)});
    if (chosen.code != mrOk)
        return std::nullopt;
    // The custom colours are kept only on OK, so a cancelled dialog changes neither them nor the
    // setting.
    KeepCustomColours(chosen.values.value(QStringLiteral("CustomColors")).toStringList());
    return chosen.values.value(QStringLiteral("Color")).toInt();
}

void PaintStudyWindow(TStudyWindow* window, int colour)
{
    // A window not yet built takes the colour at its first show.
    if (!window || !window->Memo1)
        return;
    // Both the text area and the picture take the colour, so the window shows one background.
    window->Memo1->setBackgroundColor(WindowsColor(colour));
    window->image->setBackground(WindowsColor(colour));
}

QString ChosenFile(const platform::FileRequest& request)
{
    // An empty string stands for a cancelled dialog; every caller tests it with isEmpty.
    return platform::prompt().file(request).value_or(QString());
}

} // namespace

bool TFOptionsDlg::NumbersAreWhole()
{
    // The boxes in the order they are checked, each with the caption used to name it in the
    // message.
    const struct {
        QLineEdit* box;
        const char* what;
    } numbers[] = {
        {EditNumSeconds, "Display Answer After"},
        {EPopupInterval, "popup after"},
        {EPopupPairs, "for ___ pairs"},
        {EditLowRange, "Low Range"},
        {EditHighRange, "High Range"},
        {EditLowLeitner, "Low Leitner Box"},
        {EditHighLeitner, "High Leitner Box"},
        {EditCRate, "Cheers every"},
        {EditJRate, "Jeers every"},
        {EditAutoQTime, "viewing time for Questions"},
        {EditAutoATime, "viewing time for Answers"},
    };
    for (const auto& number : numbers) {
        if (WholeNumber(number.box->text()))
            continue;
        // The box is shown on its page before it is named.
        for (int page = 0; page < TabbedNotebook1->count(); ++page)
            if (TabbedNotebook1->widget(page)->isAncestorOf(number.box))
                TabbedNotebook1->setCurrentIndex(page);
        // Only the first failing box is reported. Its page is made current first, so the message
        // and the focus land on a visible control. The result is whatever AllWholeNumbers returns
        // for that one box.
        return AllWholeNumbers({{number.box, QString::fromLatin1(number.what)}});
    }
    return true;
}

void TFOptionsDlg::AnyOptionOKClick()
{
    // The result is cleared first, so each early return below leaves the dialog open with no
    // result, waiting for a corrected value.
    setResult(mrNone);
    // Nothing is taken while a box of numbers holds something else.
    if (!NumbersAreWhole())
        return;
    const TOptionsEntries entries = Entries();
    // TakeOptions compares the entries with what FormShow remembered and writes them into the
    // settings. A true answer means the deck must be opened again, which the caller does on
    // mrAbort.
    const bool reopen = TakeOptions(entries, m_remembered);
    if (m_main) {
        if (m_main->FQuestion)
            m_main->FQuestion->Timer2->setInterval(SetUp().QuestionTimerInterval);
        if (entries.AutoPilot)
            m_main->SetButtonEnabled(m_main->SBReplayIntro, false);
        // The study window shows its text again in the new alignment.
        if (QWidget* current = ProgramWindow(Deck().QuestionStage ? u"FQuestion" : u"FAnswer"))
            if (auto* window = qobject_cast<TStudyWindow*>(current); window && window->Memo1)
                window->Memo1->clearDocument();
    }
    // Marks the options dialog as the caller of the set-up check. Any result other than 1 keeps
    // the dialog open with no result.
    SetUp().SetUpCaller = CallerOptions;
    if (ValidateSetUp() != 1)
        return;
    if (Deck().DeckOpen && m_main) {
        // The deck opens again here only when the caller will not open it anyway.
        if (BatchFontApplied && !reopen)
            ReopenDeckOnSamePair(*m_main);
        if (DeckStillOpen())
            RefreshStudyWindow();
    }
    FormHide();
    // FormHide runs before done, so the page is saved and the stopped study timers restart before
    // the dialog ends.
    done(reopen ? mrAbort : mrOk);
}

void TFOptionsDlg::RefreshStudyWindow()
{
    // Only the window of the current stage is refreshed, and only when it is visible.
    TStudyWindow* window
        = Deck().QuestionStage ? static_cast<TStudyWindow*>(m_main->FQuestion) : static_cast<TStudyWindow*>(m_main->FAnswer);
    if (window && window->isVisible())
        window->FormShow();
}

void TFOptionsDlg::CancelBtnClick()
{
    // As with OK, a failed set-up check keeps the dialog open with no result.
    setResult(mrNone);
    // The buttons that act at once may have left a setting out of range.
    SetUp().SetUpCaller = CallerOptions;
    if (ValidateSetUp() != 1)
        return;
    FormHide();
    done(mrCancel);
    // The study window is returned to only after the dialog has ended.
    ReturnToStudyWindow();
}

void TFOptionsDlg::reject()
{
    // Escape and the window's close button come here, so they pass the same set-up check as
    // Cancel.
    CancelBtnClick();
}

void TFOptionsDlg::HelpBtnClick()
{
    // The help topic is chosen by the caption of the page on show.
    OpenHelp(OptionsPageHelpContext(TabbedNotebook1->tabText(TabbedNotebook1->currentIndex())));
}

void TFOptionsDlg::BBMWColorClick(QPushButton* button)
{
    TDeckSetUp& s = SetUp();
    // A reference to the setting the button stands for. Any button other than the first three maps
    // to the interactive window's colour.
    int& setting = button == BBMWColor ? s.MWCurBkGndColor
        : button == BBQColor           ? s.QCurBkGndColor
        : button == BBAColor           ? s.ACurBkGndColor
                                       : s.IntCurBkGndColor;
    const std::optional<int> chosen = ChooseColour(setting);
    if (!chosen)
        return;
    setting = *chosen;
    // The setting is kept even without a main window; only the repaint needs one. The interactive
    // colour gets no repaint here.
    if (!m_main)
        return;
    if (button == BBMWColor) {
        m_main->PaintMainWindow();
    } else if (button == BBQColor) {
        PaintStudyWindow(m_main->FQuestion, setting);
    } else if (button == BBAColor) {
        PaintStudyWindow(m_main->FAnswer, setting);
    }
}

bool TFOptionsDlg::ChooseFont(TFontSpec& font)
{
    // The whole current font is sent, and any key missing from the reply keeps its old value.
    const platform::DialogResult chosen = platform::prompt().dialog({QStringLiteral("FontDialog"),
        {{QStringLiteral("Name"), font.Name}, {QStringLiteral("Size"), font.Size}, {QStringLiteral("Style"), font.Style},
            {QStringLiteral("Color"), font.Color}}});
    if (chosen.code != mrOk)
        return false;
    font.Name = chosen.values.value(QStringLiteral("Name"), font.Name).toString();
    font.Size = chosen.values.value(QStringLiteral("Size"), font.Size).toInt();
    font.Style = chosen.values.value(QStringLiteral("Style"), font.Style).toInt();
    font.Color = chosen.values.value(QStringLiteral("Color"), font.Color).toInt();
    return true;
}

void TFOptionsDlg::BBQFontClick()
{
    TFontSpec font = TextStyleFont(1);
    if (!ChooseFont(font))
        return;
    // Giving the question font the answer font's name asks first. Any answer but Yes drops the
    // choice and leaves the setting as it was.
    if (font.Name == TextStyleFont(2).Name
        && platform::showMessage(QStringLiteral("Default Font Settings Warning"),
               QStringLiteral("We don't recommend setting the default Question font to be the same as the default Answer "
                              "font, although this CAN be done if you understand the implications. Please be sure to read the "
                              "Font Control section in the Help file before setting the two default fonts to be the same. If "
                              "you're sure you want to make the two default fonts the same, click \"Yes\" - otherwise click "
                              "\"No\""),
               platform::MsgButtons::YesNo, platform::MsgIcon::Warning)
            != MsgAnswer::Yes)
        return;
    ApplyDefaultFont(1, font);
}

void TFOptionsDlg::BBAFontClick()
{
    TFontSpec font = TextStyleFont(2);
    if (!ChooseFont(font))
        return;
    // The same check as for the question font, from the answer side.
    if (font.Name == TextStyleFont(1).Name
        && platform::showMessage(QStringLiteral("Default Font Settings Warning"),
               QStringLiteral("We don't recommend setting the default Answer font to be the same as the default Question "
                              "font, although this CAN be done as long as you understand the implications. Please be sure to "
                              "read the Font Control section in the Help file before setting the two default fonts to be the "
                              "same. If you're sure you want to make the two default fonts the same, click \"Yes\" - "
                              "otherwise click \"No\""),
               platform::MsgButtons::YesNo, platform::MsgIcon::Warning)
            != MsgAnswer::Yes)
        return;
    ApplyDefaultFont(2, font);
}

void TFOptionsDlg::BBMDFontClick()
{
    TFontSpec font = TextStyleFont(0);
    if (!ChooseFont(font))
        return;
    ApplyMenuFont(font);
    // The menu font is stored first, then the main window is redrawn with it.
    if (m_main)
        m_main->ApplyMainFont();
}

void TFOptionsDlg::BBFontColorClick(QPushButton* button)
{
    // The question and answer colours belong to text styles 1 and 2. The menu button maps to style
    // 0, which goes through the menu-font path so the main window is redrawn too.
    const int styleNo = button == BBQFontColor ? 1 : button == BBAFontColor ? 2 : 0;
    TFontSpec font = TextStyleFont(styleNo);
    const std::optional<int> chosen = ChooseColour(font.Color);
    if (!chosen)
        return;
    font.Color = *chosen;
    if (styleNo != 0) {
        ApplyDefaultFont(styleNo, font);
        return;
    }
    ApplyMenuFont(font);
    if (m_main)
        m_main->ApplyMainFont();
}

void TFOptionsDlg::BBToggleImageListClick()
{
    TProgramSettings& program = ProgramSettings();
    // Cycles through six sets, 0 to 5: from 5, (5 + 1) % 6 wraps to 0.
    program.ImageSet = (program.ImageSet + 1) % 6;
    // Shown again: the same page, every control from the settings.
    FormHide();
    // FormHide restarts the study timers it stopped, and FormShow records their state afresh and
    // stops them again.
    FormShow();
}

void TFOptionsDlg::CBSkinsChange(int index)
{
    // The combo's text is the skin's name, as FillSkins lists it without its extension.
    ProgramSettings().MainSkin = CBSkins->itemText(index);
    ApplyProgramSkin();
    TakeSkinColor(*CBSkins);
}

void TFOptionsDlg::BBFrequencyClick()
{
    // Indexed by mode less one. Only the priority-list to Leitner modes open a dialog, so the
    // empty first slot is never read, and with any other mode the button does nothing.
    const char* dialogs[] = {nullptr, "TFList", "TFRange", "TFHistory", "TFLeitner"};
    const int mode = CheckedMode();
    if (mode >= qmPriorityList && mode <= qmLeitner)
        platform::prompt().dialog({QString::fromLatin1(dialogs[mode - 1]), {}});
}

void TFOptionsDlg::BBSelectRangesClick()
{
    platform::prompt().dialog({QStringLiteral("TFCatSel"), {}});
}

void TFOptionsDlg::BBBatchFontOpsClick()
{
    BatchFontApplied = false;
    // The batch dialog's reply says whether it changed the deck table, and a reply without that
    // key counts as false. OK reads this flag to decide whether to open the deck again.
    BatchFontApplied = platform::prompt()
                           .dialog({QStringLiteral("TFBatchFont"), {}})
                           .values.value(QStringLiteral("BatchFontApplied"))
                           .toBool();
}

void TFOptionsDlg::BBReEnableListClick()
{
    ReEnableDisabledPairs();
}

void TFOptionsDlg::BFLSDirClick(QLineEdit* box)
{
    platform::FileRequest request;
    request.mode = platform::FileRequest::Mode::Folder;
    request.caption = QStringLiteral("Select Directory");
    // The browser always starts in the shared folder, whatever the box holds; a cancel leaves the
    // box untouched.
    request.folder = Globals().SharedFolder;
    const QString folder = ChosenFile(request);
    if (!folder.isEmpty())
        box->setText(folder);
}

void TFOptionsDlg::BAllQGraphicClick(QLineEdit* box)
{
    const TDeckSetUp& s = SetUp();
    // The graphics folder is the starting point only when the set-up selects it (value 1);
    // otherwise the deck's own folder is.
    const QString graphics = s.UseGraphicsDIR == 1 ? platform::winpath::toLocal(s.GraphicsDIR) : QString();
    platform::FileRequest request;
    request.caption = QStringLiteral("Open");
    request.folder = s.UseGraphicsDIR == 1 ? graphics : Deck().DeckFolder;
    request.filters = {QStringLiteral("Image files (*.bmp *.cms *.gif *.ico *.jpg *.pcx *.png *.scm *.wmf)"),
        QStringLiteral("Executable files (*.exe)")};
    const QString file = ChosenFile(request);
    if (file.isEmpty())
        return;
    // A picture beside the deck or in the graphics folder is named alone, so
    // that the deck finds it on another machine too. The graphics folder is
    // kept with a trailing separator, which the comparison leaves out.
    const QString folder = QDir::cleanPath(QFileInfo(file).absolutePath());
    const auto same = [&folder](const QString& other) {
        return !other.isEmpty()
            && platform::winpath::sameName(
                QDir::cleanPath(QFileInfo(platform::winpath::toLocal(other)).absoluteFilePath()), folder);
    };
    // Example: /decks/fr/pics/a.png, with the deck in /decks/fr/pics, is stored as a.png. A file
    // in any other folder keeps its full path.
    const bool near = same(Deck().DeckFolder) || same(s.GraphicsDIR);
    box->setText(near ? QFileInfo(file).fileName() : file);
}

void TFOptionsDlg::BTextEditorClick(QLineEdit* box)
{
    platform::FileRequest request;
    request.caption = QStringLiteral("Open");
    // Programs of this system carry no extension: every file of the programs folder is offered.
    request.folder = QStringLiteral("/usr/bin");
    request.filters = {QStringLiteral("Image files (*.bmp *.cms *.gif *.ico *.jpg *.pcx *.png *.scm *.wmf)"),
        QStringLiteral("Executable files (*)")};
    // The executables filter is preselected, so every file shows at first.
    request.selectedFilter = request.filters.last();
    const QString file = ChosenFile(request);
    if (!file.isEmpty())
        box->setText(file);
}
