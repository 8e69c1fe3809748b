#include "shell/TFMain.h"

#include "deck/CheersAndJeers.h"
#include "deck/CompiledArchive.h"
#include "deck/DateTime.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/FileUtils.h"
#include "deck/Globals.h"
#include "deck/Picker.h"
#include "deck/ProductInfo.h"
#include "deck/ProgramSettings.h"
#include "deck/StudyClock.h"
#include "editor/EditorState.h"
#include "editor/TFEditor.h"
#include "platform/Prompt.h"
#include "platform/SpecialFolders.h"
#include "platform/WinPath.h"
#include "richview/QtStyles.h"
#include "settings/SettingsDialogs.h"
#include "shell/AppSettings.h"
#include "shell/CommandLine.h"
#include "shell/MainWindowPlace.h"
#include "shell/ModalResult.h"
#include "shell/ProgramLook.h"
#include "shell/SingleInstance.h"
#include "shell/StartupFolders.h"
#include "study/StudyImages.h"
#include "study/StudyState.h"
#include "study/TFAnswer.h"
#include "study/TFQuestion.h"
#include "study/TFWarn2Min.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLockFile>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int HintPauseMs = 500;

} // namespace

TFMain::TFMain(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FMain"));
    CreateMenus();
    CreateToolButtons();
    // The hints follow the deck's setting as it changes; before any deck is read it is on.
    ShowToolTipsWhileTipsEnabled(*this);
    WireStudyCommands();
    WireSpellFindCommands();
    WireGlossaryCommands();
    const TSizeBounds bounds = MainSizeBounds(screen()->logicalDotsPerInch());
    setMinimumSize(bounds.minimum);
    setMaximumSize(bounds.maximum);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &TFMain::Timer2Timer);
    FormCreate(arguments);
    InitMenus();
    SetPickerHooks();
}

TFMain::~TFMain()
{
    // The picker must not reach a window that is gone, nor the focus changes
    // of the windows being destroyed a member that is gone already.
    PickerHooks() = {};
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TFMain::FormCreate(const QStringList& arguments)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { ScreenActiveControlChange(now); });
    Deck().LoadingDeck = false;
    SetupDataFolders();
    LoadIndicatorIcons(platform::installedDataFolder());
    Deck().DeckOpen = false;
    OptionsPage = QStringLiteral("Q&&A Modes");
    SetHintPause(HintPauseMs);
    // Computed once: a run that passes midnight keeps its start date.
    Globals().Today = CurrentDateYMD();
    if (!ReadIni(arguments))
        return;
    m_goOn = true;
    if (ProgramSettings().EnableStartupTips == 1) {
        if (platform::prompt().dialog({QStringLiteral("TFTips"), {}}).code == mrCancel)
            m_goOn = false;
    }
    if (Globals().DebugSwitch)
        platform::showMessage(ApplicationTitle, QStringLiteral("End Of TFMain.FormCreate"));
}

bool TFMain::ReadIni(const QStringList& arguments)
{
    if (!ReadStartupSettings(arguments))
        return false;
    AppReadInfo();
    return true;
}

bool TFMain::ReadStartupSettings(const QStringList& arguments)
{
    ReadSwitches(arguments);
    TGlobals& g = Globals();
    if (!IsDirWritable(g.AppDataFolder)) {
        platform::showMessage(ApplicationTitle,
            QStringLiteral("The program cannot write to Quorvane's application data directory ") + g.AppDataFolder
                + QStringLiteral(". Because of this malfunction the program cannot proceed."),
            platform::MsgButtons::OK, platform::MsgIcon::Error);
        return false;
    }
    g.IniFile = SettingsFilePath(g.AppDataFolder);
    return true;
}

void TFMain::AppReadInfo()
{
    ReadProgramSettings(QGuiApplication::screens().size() == 1);
}

void TFMain::ShowMain()
{
    FormShow();
    show();
}

void TFMain::FormShow()
{
    EditorBusy = false;
    ApplySkin();
    STimer->setVisible(ProgramSettings().DisplayStudyTime == 1);
    ApplyMainFont();
    SetGlossaryCommandCaptions();
    // Every demo item, "State Capitals" too, is there only with its example file.
    for (QAction* demo :
        {DemoMultiplicationTable, DemoStateCapitals, DemoSpanishVocabulary, DemoStateTest, DemoQuickTour, UnicodeDemo1})
        SetItemEnabled(demo, !DemoFile(demo).isEmpty());
    setWindowTitle(ProductTitle);
    PlaceMainWindow();
    UpdateUsedFileMenu();
}

void TFMain::ApplySkin()
{
    ApplyProgramSkin();
}

void TFMain::ApplyMainFont()
{
    if (const std::optional<int> colour = TakeMainFontFromSettings(*this))
        m_fontColor = *colour;
}

void TFMain::PaintMainWindow()
{
    // A system colour stored by an older deck stands for the style's own background.
    const QColor colour
        = richview::qColorOf(rvf::TColor(SetUp().MWCurBkGndColor), QApplication::palette(Panel1).color(QPalette::Window));
    QPalette colours = Panel1->palette();
    colours.setColor(QPalette::Window, colour);
    Panel1->setPalette(colours);
    Panel1->setAutoFillBackground(true);
}

void TFMain::PlaceMainWindow()
{
    const TProgramSettings& s = ProgramSettings();
    move(MainWindowPosition(s.MainLeft, s.MainTop, screen()->virtualGeometry().size()));
    resize(s.MainWidth, s.MainHeight);
}

bool TFMain::FormCloseQuery()
{
    const TDeckSession& deck = Deck();
    if (deck.LoadingDeck || EditorBusy || deck.DeckChanged)
        return false;
    if (!(deck.DeckOpen && deck.CompiledKind == ckTest))
        return true;
    // A test ends through its question window, which writes the results; the
    // main window stays open this time.
    CloseQuestionWindow();
    return false;
}

bool TFMain::FormClose()
{
    TProgramSettings& s = ProgramSettings();
    s.MainLeft = pos().x();
    s.MainTop = pos().y();
    s.MainHeight = height();
    s.MainWidth = width();
    const QFont mainFont = font();
    s.WFontName = mainFont.family();
    s.WFontSize = mainFont.pointSize();
    s.WFontStyle = FormatFontStyle((mainFont.bold() ? 1 : 0) | (mainFont.italic() ? 2 : 0) | (mainFont.underline() ? 4 : 0)
        | (mainFont.strikeOut() ? 8 : 0));
    s.WFontColor = QString::number(m_fontColor);
    WriteClosingSettings();

    if (m_sessionOpen) {
        FileExitQAClick();
        // The learner cancelled the close: the window stays, so the open deck is not lost.
        if (m_sessionOpen)
            return false;
    }
    if (s.AllowMulti == 0)
        DeleteTree(UnpackFolder());
    FreeCheersAndJeers();
    return true;
}

void TFMain::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery() && FormClose())
        event->accept();
    else
        event->ignore();
}

void TFMain::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        if (isMinimized())
            OnMinimize();
        else if (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized)
            OnRestore();
    }
    QMainWindow::changeEvent(event);
}

void TFMain::OnRestore()
{
    if (FEditor && EditorState().EditorShown)
        FEditor->ShowEditor();
    else if (m_sessionOpen)
        ShowStudyWindowAgain();
    Minimized = false;
    RestartPopupCount();
}

void TFMain::RestartPopupCount()
{
    Study().SnoozeRequested = false;
    Study().PopupPairsShown = 0;
    if (FQuestion)
        FQuestion->SBSnooze->setChecked(false);
}

// The study window of the stage comes back with the program: out of the
// minimised state and in front. One the session has hidden stays hidden, for
// the session shows it when it goes on.
void TFMain::ShowStudyWindowAgain()
{
    QWidget* window = Deck().QuestionStage ? static_cast<QWidget*>(FQuestion) : static_cast<QWidget*>(FAnswer);
    if (!window || !window->isVisible())
        return;
    if (window->isMinimized())
        window->showNormal();
    window->raise();
}

void TFMain::OnMinimize()
{
    Minimized = true;
}

void TFMain::ScreenActiveControlChange(QWidget* now)
{
    if (!now) {
        LastFocusedEditor = nullptr;
        return;
    }
    if (const auto* edit = qobject_cast<QTextEdit*>(now); edit && !edit->isReadOnly())
        LastFocusedEditor = now;
}

void TFMain::FileExitClick()
{
    close();
}

void TFMain::Timer2Timer()
{
    const TDeckSession& deck = Deck();
    if (!deck.DeckOpen) {
        Timer2->stop();
        return;
    }
    if (deck.CompiledKind != ckTest) {
        STimer->setText(StudyClockTick());
        return;
    }
    const TTestClockTick tick = TestClockTick();
    if (tick.Expired) {
        Timer2->stop();
        if (FWarn2Min)
            FWarn2Min->hide();
        platform::showMessage(ApplicationTitle,
            QStringLiteral("Time has expired.  Your answers will now be saved and the test closed"), platform::MsgButtons::OK,
            platform::MsgIcon::None);
        // The student may have ended the test while the message was up.
        if (Deck().DeckOpen)
            FileExitClick();
        return;
    }
    ShowTestTime(tick.Remaining);
    if (FWarn2Min && tick.ShowWarning)
        FWarn2Min->ShowWarning();
    if (FWarn2Min && tick.HideWarning)
        FWarn2Min->hide();
}

void TFMain::CloseQuestionWindow()
{
    if (FQuestion)
        FQuestion->close();
}

void TFMain::ShowTestTime(const QString& remaining)
{
    if (FQuestion)
        FQuestion->PTimer->setText(remaining);
}

bool TFMain::Studying() const
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->isVisible() && (window->objectName() == u"FQuestion" || window->objectName() == u"FAnswer");
    });
}

QByteArray TFMain::AnswerOtherCopy(const QByteArray& request)
{
    if (request == instance::Status)
        return Studying() ? instance::Studying : instance::Idle;
    if (request == instance::Activate) {
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
        return instance::Done;
    }
    if (request == instance::Close) {
        // A second request while the first still waits for the learner is
        // refused, and so is one that comes while a deck opens or closes.
        if (m_answeringOtherCopy || m_opening || m_closing || Deck().LoadingDeck || EditorBusy)
            return instance::Refused;
        m_answeringOtherCopy = true;
        // The deck closes through the close-deck command, which asks about
        // unsaved edits; then the window closes as its close box does.
        const bool closed = CloseDeck() && close();
        m_answeringOtherCopy = false;
        return closed ? instance::Closed : instance::Refused;
    }
    return {};
}
