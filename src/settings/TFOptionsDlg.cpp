/*
 * Builds the modal options dialog as six tabs of named controls, and supplies lookups over the
 * same caption table. A table pairs each tab caption with a help context number. The constructor
 * adds tabs in table order, so index and tab stay in step, and OptionsPageCaptions and
 * OptionsPageHelpContext read that table, the second by exact caption. Small helpers create each
 * control with its object name set, and every page builder assigns the dialog's member pointers
 * before laying them out. After the pages come the dialog buttons, then ConnectHandlers and
 * FormCreate, which touch controls the pages made.
 */
#include "settings/TFOptionsDlg.h"

#include "settings/SettingsDialogs.h"
#include "shell/TFMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

// The dialog's pages and their controls, each in the order the keyboard visits them.

namespace {

// One tool tip string shared by every Browse button that BrowseButton makes, on the Directories
// and View pages.
const QString BrowseTip = QStringLiteral("Browse your computer for audio/video files");

// Tab captions keep their & mnemonics, and && shows a literal ampersand, so "&Q&&A Modes" displays
// as Q&A Modes with Q underlined. Row order is the tab order: the constructor reads Pages[0] to
// Pages[5] by index, so reordering rows without reordering the addTab calls would put captions on
// the wrong pages.
const struct {
    const char* caption;
    // Help context returned for the caption; the lookup gives 9 when no caption matches.
    int context;
} Pages[] = {
    {"&Colors/Fonts/Kbds", 29},
    {"&Directories", 41},
    {"&Misc/Audio", 72},
    {"P&air Order/Size", 3},
    {"&Q&&A Modes", 40},
    {"&View", 39},
};

// Sets the object name and hands back the same pointer with its exact type, so a call can be
// assigned straight to a typed member, as in Named(new QComboBox(page), "CBQKeyboard").
template <class Control> Control* Named(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

QCheckBox* Check(const QString& caption, const char* name, QWidget* parent)
{
    // The check box is parented at once, so it is owned and deleted with its page or group.
    return Named(new QCheckBox(caption, parent), name);
}

QRadioButton* Radio(const QString& caption, const char* name, QWidget* parent)
{
    // Radio buttons are auto-exclusive among siblings with the same parent, so the parent passed
    // here decides which buttons switch each other off.
    return Named(new QRadioButton(caption, parent), name);
}

QPushButton* Button(const QString& caption, const char* name, QWidget* parent)
{
    auto* button = Named(new QPushButton(caption, parent), name);
    // In a dialog, a focused push button with autoDefault set takes the Enter key; turning it off
    // keeps Enter from pressing a page button just because it has focus.
    button->setAutoDefault(false);
    return button;
}

QLabel* Text(const QString& caption, const char* name, QWidget* parent)
{
    return Named(new QLabel(caption, parent), name);
}

// A box for a number of a few digits.
QLineEdit* NumberBox(const char* name, QWidget* parent)
{
    auto* box = Named(new QLineEdit(parent), name);
    // Width caps at six advances of the digit zero plus 16 pixels for frame and margins; with a
    // '0' 7 pixels wide that is 7 * 6 + 16 = 58 pixels. Only the maximum is set, so the layout can
    // still make the box narrower.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(u'0') * 6 + 16);
    return box;
}

QPushButton* BrowseButton(const char* name, QWidget* parent)
{
    // The caption is always Browse; only the object name and the shared tip come with it, so the
    // buttons differ by name alone.
    QPushButton* button = Button(QStringLiteral("Browse"), name, parent);
    button->setToolTip(BrowseTip);
    return button;
}

// The widgets in one row, left to right, then room to spare.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, bool stretch = true)
{
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    // With stretch, a final stretch item takes all spare width so the widgets stay packed to the
    // left; Row({BBFrequency}) keeps that button at its natural width instead of spanning the
    // page.
    if (stretch)
        row->addStretch(1);
    return row;
}

// A frame around radio buttons that choose between themselves.
QGroupBox* Choice(QWidget* parent, const char* name)
{
    // The frame has no title; it gives its radio buttons a common parent, which makes them one
    // exclusive set, apart from radios in other frames on the same page.
    auto* frame = Named(new QGroupBox(parent), name);
    return frame;
}

} // namespace

QStringList OptionsPageCaptions()
{
    // Captions come out in table order, which is also tab order.
    QStringList captions;
    for (const auto& page : Pages)
        captions.append(QString::fromLatin1(page.caption));
    return captions;
}

int OptionsPageHelpContext(const QString& caption)
{
    // Linear search over the six rows; a caption without its exact ampersands, such as "View" for
    // "&View", finds nothing.
    for (const auto& page : Pages)
        if (caption == QLatin1String(page.caption))
            return page.context;
    // Fallback context for any caption not in the table, including an empty one.
    return 9;
}

// With no parent given, the main window becomes the parent, so the dialog is centred over it and
// owned by it.
TFOptionsDlg::TFOptionsDlg(TFMain* mainWindow, QWidget* parent)
    : QDialog(parent ? parent : mainWindow)
    , TabbedNotebook1(new QTabWidget(this))
    , m_main(mainWindow)
{
    setObjectName(QStringLiteral("FOptionsDlg"));
    setWindowTitle(QStringLiteral("Quorvane Options"));
    setModal(true);
    // CustomizeWindowHint drops the platform's default title bar buttons, leaving a title bar that
    // shows only the title.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    // Tabs are added in Pages order, index 0 to 5, which keeps captions, pages and help contexts
    // aligned.
    TabbedNotebook1->addTab(CreateColorsPage(), QString::fromLatin1(Pages[0].caption));
    TabbedNotebook1->addTab(CreateDirectoriesPage(), QString::fromLatin1(Pages[1].caption));
    TabbedNotebook1->addTab(CreateMiscPage(), QString::fromLatin1(Pages[2].caption));
    TabbedNotebook1->addTab(CreateOrderPage(), QString::fromLatin1(Pages[3].caption));
    TabbedNotebook1->addTab(CreateModesPage(), QString::fromLatin1(Pages[4].caption));
    TabbedNotebook1->addTab(CreateViewPage(), QString::fromLatin1(Pages[5].caption));

    // The tab widget gets stretch 1, so resizing the dialog grows the pages and leaves the button
    // row at its natural height.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabbedNotebook1, 1);
    // The returned struct's three button pointers are stored in the dialog's own fields.
    const TDialogButtons buttons = AddDialogButtons(*layout, *this);
    OKBtn = buttons.OKBtn;
    CancelBtn = buttons.CancelBtn;
    HelpBtn = buttons.HelpBtn;
    // Both calls come after every page is built: FormCreate hides BBIntColor, which exists only
    // once CreateColorsPage has run.
    ConnectHandlers();
    FormCreate();
}

void TFOptionsDlg::FormCreate()
{
    // The speech page is never built; the introduction's colour is not offered.
    BBIntColor->setVisible(false);
}

// Lays out two columns: a grid of colour and font buttons on the left, and on the right the
// colour-coding option, the font choice for constructed strings and the two keyboard boxes, with
// the batch button pushed to the bottom by a stretch.
QWidget* TFOptionsDlg::CreateColorsPage()
{
    auto* page = new QWidget(TabbedNotebook1);
    BBMWColor = Button(QStringLiteral("Set Main &Window Color..."), "BBMWColor", page);
    BBQColor = Button(QStringLiteral("Set Question &Background Color..."), "BBQColor", page);
    BBAColor = Button(QStringLiteral("S&et Answer Background Color..."), "BBAColor", page);
    // Built and placed in the grid even though FormCreate hides it; a hidden widget takes no room
    // in the layout.
    BBIntColor = Button(QStringLiteral("Set &Introduction Background Color..."), "BBIntColor", page);
    BBQFont = Button(QStringLiteral("Set Default &Font for Questions..."), "BBQFont", page);
    BBQFontColor = Button(QStringLiteral("Font Co&lor for Questions..."), "BBQFontColor", page);
    BBAFont = Button(QStringLiteral("Set Default F&ont for Answers..."), "BBAFont", page);
    BBAFontColor = Button(QStringLiteral("Font Color for Answer&s..."), "BBAFontColor", page);
    BBMDFont = Button(QStringLiteral("Set Fo&nt for Menus/Dialogs..."), "BBMDFont", page);
    BBMDFontColor = Button(QStringLiteral("Font Color for Menus/Dialo&gs..."), "BBMDFontColor", page);
    CBAllowColorCoding = Check(QStringLiteral("Use color codes in Q&&A status &panels"), "CBAllowColorCoding", page);
    RGCSFont = new TRadioGroup(QStringLiteral("Font for Constructed Strings"),
        {QStringLiteral("Menu fon&t"), QStringLiteral("Q&uestion default font"), QStringLiteral("Answe&r default font")},
        "RGCSFont", page);
    Label24 = Text(QStringLiteral("Default Keyboard Layout for Questions"), "Label24", page);
    CBQKeyboard = Named(new QComboBox(page), "CBQKeyboard");
    Label26 = Text(QStringLiteral("Default Keyboard Layout for Answers"), "Label26", page);
    CBAKeyboard = Named(new QComboBox(page), "CBAKeyboard");
    BBBatchFontOps = Button(QStringLiteral("Perform Batch Font Operations..."), "BBBatchFontOps", page);

    // Each default font with its colour beside it: the font dialog has none.
    auto* buttons = new QGridLayout;
    // Rows are counted: the four background colours take rows 0 to 3 and the three font pairs rows
    // 4 to 6, each font in column 0 with its colour button in column 1.
    int row = 0;
    for (QPushButton* button : {BBMWColor, BBQColor, BBAColor, BBIntColor})
        buttons->addWidget(button, row++, 0);
    for (const auto& [font, colour] :
        {std::pair{BBQFont, BBQFontColor}, std::pair{BBAFont, BBAFontColor}, std::pair{BBMDFont, BBMDFontColor}}) {
        buttons->addWidget(font, row, 0);
        buttons->addWidget(colour, row++, 1);
    }
    // Row now equals 7, an empty row whose stretch soaks up spare height and keeps the buttons
    // packed at the top.
    buttons->setRowStretch(row, 1);
    auto* others = new QVBoxLayout;
    others->addWidget(CBAllowColorCoding);
    others->addWidget(RGCSFont);
    // The explicit initializer_list type is needed because the list mixes QLabel and QComboBox
    // pointers, which a bare braced list cannot deduce.
    for (QWidget* control : std::initializer_list<QWidget*>{Label24, CBQKeyboard, Label26, CBAKeyboard})
        others->addWidget(control);
    others->addStretch(1);
    others->addWidget(BBBatchFontOps);
    auto* columns = new QHBoxLayout(page);
    columns->addLayout(buttons);
    columns->addSpacing(12);
    // Only the right column stretches; the button grid keeps its natural width, with 12 pixels
    // between the columns.
    columns->addLayout(others, 1);
    return page;
}

// Builds four folder groups from one table, then a grid for the text and graphics editor paths
// with their Browse buttons.
QWidget* TFOptionsDlg::CreateDirectoriesPage()
{
    auto* page = new QWidget(TabbedNotebook1);
    // Fields hold references to the dialog's member pointers, so assigning through folder.group or
    // folder.same inside the loop fills those members; the array being const does not stop this,
    // since const does not reach through a reference.
    struct Folder {
        QGroupBox*& group;
        const char* title;
        const char* groupName;
        QRadioButton*& same;
        const char* sameCaption;
        const char* sameName;
        QRadioButton*& own;
        const char* ownCaption;
        const char* ownName;
        QLineEdit*& box;
        const char* boxName;
        QPushButton*& browse;
        const char* browseName;
    };
    // Each group pairs a "same as" or "last open" radio with a Directory radio that uses its own
    // box and Browse button; && in the last title shows one ampersand.
    const Folder folders[] = {
        {GroupBox3, "Source File Directory", "GroupBox3", RBUseLastOpenDIR, "&Last open source file", "RBUseLastOpenDIR",
            RBUseStartDIR, "D&irectory:", "RBUseStartDIR", EditStartDir, "EditStartDir", BFLSDir, "BFLSDir"},
        {GroupBox5, "Graphics Directory", "GroupBox5", RBGSameAsFLS, "&Same directory as source &file", "RBGSameAsFLS",
            RBUseGraphicsDIR, "Direc&tory:", "RBUseGraphicsDIR", EditGraphicsDir, "EditGraphicsDir", BGraphicsDir,
            "BGraphicsDir"},
        {GroupBox6, "Audio/Video Directory", "GroupBox6", RBAVSameAsFLS, "Same di&rectory as source file", "RBAVSameAsFLS",
            RBUseSoundDIR, "Dir&ectory:", "RBUseSoundDIR", EditSoundDir, "EditSoundDir", BAVDir, "BAVDir"},
        {GroupBox12, "Cheers && Jeers Directory", "GroupBox12", RBCJSameAsFLS, "Same direct&ory as source file", "RBCJSameAsFLS",
            RBUseCJDIR, "Director&y:", "RBUseCJDIR", EditCJDir, "EditCJDir", BCJDir, "BCJDir"},
    };
    auto* layout = new QVBoxLayout(page);
    for (const Folder& folder : folders) {
        // The radios, box and button are children of the group, so each group's two radios switch
        // only each other.
        folder.group = Named(new QGroupBox(QString::fromLatin1(folder.title), page), folder.groupName);
        folder.same = Radio(QString::fromLatin1(folder.sameCaption), folder.sameName, folder.group);
        folder.own = Radio(QString::fromLatin1(folder.ownCaption), folder.ownName, folder.group);
        folder.box = Named(new QLineEdit(folder.group), folder.boxName);
        folder.browse = BrowseButton(folder.browseName, folder.group);
        auto* rows = new QVBoxLayout(folder.group);
        rows->addWidget(folder.same);
        auto* own = new QHBoxLayout;
        own->addWidget(folder.own);
        // The path box takes the spare width between its radio and its Browse button.
        own->addWidget(folder.box, 1);
        own->addWidget(folder.browse);
        rows->addLayout(own);
        layout->addWidget(folder.group);
    }
    Label12 = Text(QStringLiteral("Text Editor"), "Label12", page);
    ETextEditor = Named(new QLineEdit(page), "ETextEditor");
    BTextEditor = BrowseButton("BTextEditor", page);
    Label13 = Text(QStringLiteral("Graphics Editor"), "Label13", page);
    EGraphicsEditor = Named(new QLineEdit(page), "EGraphicsEditor");
    BGraphicsEditor = BrowseButton("BGraphicsEditor", page);
    // Buddies link each label to its edit box, which a label mnemonic would send focus to.
    Label12->setBuddy(ETextEditor);
    Label13->setBuddy(EGraphicsEditor);
    // A three-column grid keeps both editors' labels, boxes and buttons aligned with each other.
    auto* editors = new QGridLayout;
    editors->addWidget(Label12, 0, 0);
    editors->addWidget(ETextEditor, 0, 1);
    editors->addWidget(BTextEditor, 0, 2);
    editors->addWidget(Label13, 1, 0);
    editors->addWidget(EGraphicsEditor, 1, 1);
    editors->addWidget(BGraphicsEditor, 1, 2);
    layout->addLayout(editors);
    layout->addStretch(1);
    return page;
}

// Lays out a left column of check boxes with the cheers and jeers rate rows, and a right column
// with the indicator images group and the study time group.
QWidget* TFOptionsDlg::CreateMiscPage()
{
    auto* page = new QWidget(TabbedNotebook1);
    CBCheckCase = Check(QStringLiteral("Check case in &Fill-in-the-blank answers"), "CBCheckCase", page);
    CBConfirmDelete = Check(QStringLiteral("Confirm de&lete"), "CBConfirmDelete", page);
    CBClearFIB = Check(QStringLiteral("Cl&ear Fill-in-the-blank answer on retry"), "CBClearFIB", page);
    CBRandomizeMC = Check(QStringLiteral("Randomi&ze order of Multiple Choice answers"), "CBRandomizeMC", page);
    CBContinueOnCorrect = Check(QStringLiteral("Automatically continue if Ans&wer correct"), "CBContinueOnCorrect", page);
    CBCheckOrder = Check(QStringLiteral("Check &order of Fill-in-the-blank answers"), "CBCheckOrder", page);
    CBAllowMulti = Check(QStringLiteral("Allow mul&tiple program instances"), "CBAllowMulti", page);
    // This check box has no caption and is hidden at once; it is still created, named and placed
    // at the end of the first check list, where being hidden it takes no room.
    CBStoreLocal = Check(QString(), "CBStoreLocal", page);
    CBStoreLocal->setVisible(false);
    // Captions such as "Enable Cheers every " end in a space because the rate box and
    // "occurrences" follow on the same grid row.
    CBEnableC = Check(QStringLiteral("E&nable Cheers every "), "CBEnableC", page);
    EditCRate = NumberBox("EditCRate", page);
    Label9 = Text(QStringLiteral("occurrences"), "Label9", page);
    CBEnableJ = Check(QStringLiteral("Enable &Jeers every "), "CBEnableJ", page);
    EditJRate = NumberBox("EditJRate", page);
    Label11 = Text(QStringLiteral("occurrences"), "Label11", page);
    CBEnableAudioVideo = Check(QStringLiteral("Enable aud&io/video"), "CBEnableAudioVideo", page);
    CBAutoPlayAudio = Check(QStringLiteral("A&uto play audio"), "CBAutoPlayAudio", page);
    CBEnableRTFLinks = Check(QStringLiteral("Enable lin&ks in .RTF files"), "CBEnableRTFLinks", page);

    GBIndicators = Named(new QGroupBox(QStringLiteral("Image Bitmaps"), page), "GBIndicators");
    // Image1 and Image2 start as empty labels; they show the correct and incorrect pictures only
    // once a pixmap is set on them.
    Image1 = Named(new QLabel(GBIndicators), "Image1");
    Image2 = Named(new QLabel(GBIndicators), "Image2");
    CBFlashCI = Check(QStringLiteral("Flash displayed &bitmap"), "CBFlashCI", GBIndicators);
    BBToggleImageList = Button(QStringLiteral("Select Correct/Incorrect Ima&ges"), "BBToggleImageList", GBIndicators);
    auto* images = new QGridLayout;
    images->addWidget(Image1, 0, 0, Qt::AlignHCenter);
    images->addWidget(Image2, 0, 1, Qt::AlignHCenter);
    images->addWidget(new QLabel(QStringLiteral("Correct"), GBIndicators), 1, 0, Qt::AlignHCenter);
    images->addWidget(new QLabel(QStringLiteral("Incorrect"), GBIndicators), 1, 1, Qt::AlignHCenter);
    auto* indicators = new QVBoxLayout(GBIndicators);
    indicators->addLayout(images);
    indicators->addWidget(CBFlashCI);
    indicators->addWidget(BBToggleImageList);

    GBStudyTime = Named(new QGroupBox(QStringLiteral("Study Time Statistics"), page), "GBStudyTime");
    RBAutoPause = Radio(QStringLiteral("&Pause after"), "RBAutoPause", GBStudyTime);
    SEAutoPause = Named(new QSpinBox(GBStudyTime), "SEAutoPause");
    // The spin box accepts only 20 to 120 seconds, and a QSpinBox clamps any value set outside
    // that range.
    SEAutoPause->setRange(20, 120);
    Label19 = Text(QStringLiteral("seconds without viewing a new pair"), "Label19", GBStudyTime);
    // RBAutoPause and RBAccumulateAll share GBStudyTime as parent, so they form one exclusive
    // choice.
    RBAccumulateAll
        = Radio(QStringLiteral("Accumulate study time the entire time the program is &running"), "RBAccumulateAll", GBStudyTime);
    CBDisplayStudyTime = Check(QStringLiteral("Display study time on main window"), "CBDisplayStudyTime", GBStudyTime);
    auto* studyTime = new QVBoxLayout(GBStudyTime);
    studyTime->addLayout(Row({RBAutoPause, SEAutoPause, Label19}));
    studyTime->addWidget(RBAccumulateAll);
    studyTime->addWidget(CBDisplayStudyTime);

    auto* checks = new QVBoxLayout;
    for (QCheckBox* box :
        {CBCheckCase, CBConfirmDelete, CBClearFIB, CBRandomizeMC, CBContinueOnCorrect, CBCheckOrder, CBAllowMulti})
        checks->addWidget(box);
    checks->addWidget(CBStoreLocal);
    // Cheers and jeers share a grid so their boxes and "occurrences" labels line up in columns 1
    // and 2; stretch on the empty column 3 keeps them from spreading.
    auto* rates = new QGridLayout;
    rates->addWidget(CBEnableC, 0, 0);
    rates->addWidget(EditCRate, 0, 1);
    rates->addWidget(Label9, 0, 2);
    rates->addWidget(CBEnableJ, 1, 0);
    rates->addWidget(EditJRate, 1, 1);
    rates->addWidget(Label11, 1, 2);
    rates->setColumnStretch(3, 1);
    checks->addLayout(rates);
    for (QCheckBox* box : {CBEnableAudioVideo, CBAutoPlayAudio, CBEnableRTFLinks})
        checks->addWidget(box);
    checks->addStretch(1);
    auto* groups = new QVBoxLayout;
    groups->addWidget(GBIndicators);
    groups->addWidget(GBStudyTime);
    groups->addStretch(1);
    auto* columns = new QHBoxLayout(page);
    // Both columns get stretch 1, so spare width is split evenly.
    columns->addLayout(checks, 1);
    columns->addLayout(groups, 1);
    return page;
}

QWidget* TFOptionsDlg::CreateOrderPage()
{
    auto* page = new QWidget(TabbedNotebook1);
    // All four range radios share this frame, so choosing by category, by question numbers, the
    // entire file or by Leitner box are mutually exclusive.
    QGroupBox* range = Choice(page, "GroupBoxRange");
    RBUseNamedRange = Radio(QStringLiteral("&By Category"), "RBUseNamedRange", range);
    BBSelectRanges = Button(QStringLiteral("Selec&t Categories..."), "BBSelectRanges", range);
    RBNotNamed = Radio(QStringLiteral("From Q&uestion"), "RBNotNamed", range);
    EditLowRange = NumberBox("EditLowRange", range);
    EditHighRange = NumberBox("EditHighRange", range);
    RBUseEntireFile = Radio(QStringLiteral("Use &entire file"), "RBUseEntireFile", range);
    RBUseLeitnerRange = Radio(QStringLiteral("From Leitner Bo&x"), "RBUseLeitnerRange", range);
    EditLowLeitner = NumberBox("EditLowLeitner", range);
    EditHighLeitner = NumberBox("EditHighLeitner", range);
    auto* ranges = new QVBoxLayout(range);
    ranges->addLayout(Row({RBUseNamedRange, BBSelectRanges}));
    ranges->addLayout(Row({RBNotNamed, EditLowRange, new QLabel(QStringLiteral("to "), range), EditHighRange}));
    ranges->addWidget(RBUseEntireFile);
    ranges->addLayout(Row({RBUseLeitnerRange, EditLowLeitner, new QLabel(QStringLiteral("to "), range), EditHighLeitner}));

    // Builds one untitled frame holding two exclusive radios and stores them, through the
    // reference parameters, into the named member fields.
    const auto pairOf = [page](const char* name, QRadioButton*& first, const QString& firstCaption, const char* firstName,
                            QRadioButton*& second, const QString& secondCaption, const char* secondName) {
        QGroupBox* frame = Choice(page, name);
        first = Radio(firstCaption, firstName, frame);
        second = Radio(secondCaption, secondName, frame);
        auto* rows = new QVBoxLayout(frame);
        rows->addWidget(first);
        rows->addWidget(second);
        return frame;
    };
    QGroupBox* pass = pairOf("GroupBoxPass", RBOnePass, QStringLiteral("One &pass"), "RBOnePass", RBContinuous,
        QStringLiteral("C&ontinuous"), "RBContinuous");
    QGroupBox* order = pairOf("GroupBoxOrder", RBNumerical, QStringLiteral("Numerica&l"), "RBNumerical", RBRandomOrder,
        QStringLiteral("Ra&ndom"), "RBRandomOrder");
    QGroupBox* direction = pairOf("GroupBoxDirection", RBForward, QStringLiteral("&Forward"), "RBForward", RBReverse,
        QStringLiteral("&Reverse"), "RBReverse");
    // The size choice's captions give the two pair size limits, 2000 and 8200 characters.
    QGroupBox* size = pairOf("GroupBoxSize", RBStandardPairs, QStringLiteral("&2000 characters"), "RBStandardPairs", RBLargePairs,
        QStringLiteral("&8200 characters"), "RBLargePairs");
    CBGoToMode = Check(QStringLiteral("GOTO Mode: &in numerical mode, continue with pair"), "CBGoToMode", page);
    Label10 = Text(QStringLiteral("following the pair accessed with a \"Go to Pair\" jump"), "Label10", page);
    // Label10 continues the check box caption on a second line; indenting it by the check box's
    // icon width plus 8 pixels sets it in from the left edge toward the caption text.
    Label10->setIndent(CBGoToMode->iconSize().width() + 8);
    BBFrequencyPOS = Button(QStringLiteral("Mode-specific Settin&gs"), "BBFrequencyPOS", page);

    auto* choices = new QGridLayout;
    choices->addWidget(pass, 0, 0);
    choices->addWidget(order, 0, 1);
    choices->addWidget(direction, 1, 0);
    choices->addWidget(size, 1, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(range);
    layout->addLayout(choices);
    layout->addWidget(CBGoToMode);
    layout->addWidget(Label10);
    layout->addStretch(1);
    // Placed after the stretch, so the mode settings button stays at the bottom of the page.
    layout->addLayout(Row({BBFrequencyPOS}));
    return page;
}

// Builds the study mode choice, with its two buttons and the answer-first option, on the left, and
// the timer, study options and popup group on the right.
QWidget* TFOptionsDlg::CreateModesPage()
{
    auto* page = new QWidget(TabbedNotebook1);
    // The seven mode radios share one frame, so at most one mode can be checked among them.
    QGroupBox* modes = Choice(page, "GroupBoxModes");
    RBNoPriority = Radio(QStringLiteral("Ask all Questions &equally often"), "RBNoPriority", modes);
    RBUseList = Radio(QStringLiteral("Frequency based on Priority &List"), "RBUseList", modes);
    RBUseRange = Radio(QStringLiteral("Frequency based on Ran&ge"), "RBUseRange", modes);
    RBUseHistory = Radio(QStringLiteral("Frequency based on Histor&y"), "RBUseHistory", modes);
    RBUseLeitner = Radio(QStringLiteral("Leitner Bo&x System"), "RBUseLeitner", modes);
    RBBrowseMode = Radio(QStringLiteral("&Browse Mode - unscored"), "RBBrowseMode", modes);
    RBTimedMode = Radio(QStringLiteral("Fast Timed Mode - unsco&red"), "RBTimedMode", modes);
    auto* modeRows = new QVBoxLayout(modes);
    for (QRadioButton* mode : {RBNoPriority, RBUseList, RBUseRange, RBUseHistory, RBUseLeitner, RBBrowseMode, RBTimedMode})
        modeRows->addWidget(mode);
    BBFrequency = Button(QStringLiteral("Mode-s&pecific Settings"), "BBFrequency", page);
    BBReEnableList = Button(QStringLiteral("Re-enable All &Pairs in this File"), "BBReEnableList", page);

    // CBAnsFirst sits outside the frame below it; Always and At random form their own two-way
    // choice whatever the check box state, since nothing here links them.
    CBAnsFirst = Check(QStringLiteral("A &first, followed by Q -->"), "CBAnsFirst", page);
    QGroupBox* direction = Choice(page, "GroupBoxAnsFirst");
    RBAlways = Radio(QStringLiteral("Always"), "RBAlways", direction);
    RBAtRandom = Radio(QStringLiteral("At random"), "RBAtRandom", direction);
    auto* directionRow = new QHBoxLayout(direction);
    directionRow->addWidget(RBAlways);
    directionRow->addWidget(RBAtRandom);
    CheckBoxUseTimer = Check(QStringLiteral("Display Ans&wer after"), "CheckBoxUseTimer", page);
    EditNumSeconds = NumberBox("EditNumSeconds", page);
    Label1 = Text(QStringLiteral("seconds"), "Label1", page);
    CBShowCountdown = Check(QStringLiteral("Show coun&tdown"), "CBShowCountdown", page);
    CBResume = Check(QStringLiteral("Resume previous session on opening Study File"), "CBResume", page);
    CBIncludeDisabled = Check(QStringLiteral("I&nclude disabled Pairs"), "CBIncludeDisabled", page);
    CBMultiUser = Check(QStringLiteral("M&ulti-user mode"), "CBMultiUser", page);
    CBPseudoMC = Check(QStringLiteral("Aut&omatic Multiple Choice from Standard Pairs"), "CBPseudoMC", page);
    CBPseudoFIB = Check(QStringLiteral("Automatic Fill-in-the-blan&k from Standard Pairs"), "CBPseudoFIB", page);
    CBFIBAsStandard = Check(QStringLiteral("Show Fill-&in-the-blank Pairs as Standard Pairs"), "CBFIBAsStandard", page);
    CBAutoSpell = Check(QStringLiteral("Automatic Spelling Mode using Text-to-speech"), "CBAutoSpell", page);
    CBSkip = Check(QStringLiteral("Allow pairs to be skipped  (enable the Skip button)"), "CBSkip", page);

    // The popup frame has no title; its check box and labels share it, but only RBPopupPairs and
    // RBPopupSnooze are radios, so those two alone switch each other.
    QGroupBox* popup = Choice(page, "GroupBoxPopup");
    CBPopup = Check(QStringLiteral("Run minimi&zed - popup after"), "CBPopup", popup);
    EPopupInterval = NumberBox("EPopupInterval", popup);
    Label20 = Text(QStringLiteral("minutes"), "Label20", popup);
    Label21 = Text(QStringLiteral("Continue"), "Label21", popup);
    RBPopupPairs = Radio(QStringLiteral("For"), "RBPopupPairs", popup);
    EPopupPairs = NumberBox("EPopupPairs", popup);
    Label23 = Text(QStringLiteral("pair(s)"), "Label23", popup);
    RBPopupSnooze = Radio(QStringLiteral("Until Snooze is clicked"), "RBPopupSnooze", popup);
    CBRandomizePopup = Check(QStringLiteral("Randomize"), "CBRandomizePopup", popup);
    auto* popupRows = new QVBoxLayout(popup);
    popupRows->addLayout(Row({CBPopup, EPopupInterval, Label20}));
    popupRows->addLayout(Row({Label21, RBPopupPairs, EPopupPairs, Label23}));
    auto* snooze = Row({RBPopupSnooze});
    // The Snooze row is pushed right by the Continue label's width plus 6 pixels, so its radio
    // roughly lines up under For on the row above.
    snooze->insertSpacing(0, Label21->sizeHint().width() + 6);
    popupRows->addLayout(snooze);
    popupRows->addWidget(CBRandomizePopup);

    auto* left = new QVBoxLayout;
    left->addWidget(modes);
    left->addLayout(Row({BBFrequency}));
    left->addLayout(Row({BBReEnableList}));
    left->addWidget(CBAnsFirst);
    left->addWidget(direction);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addLayout(Row({CheckBoxUseTimer, EditNumSeconds, Label1}));
    for (QCheckBox* box : {CBShowCountdown, CBResume, CBIncludeDisabled, CBMultiUser, CBPseudoMC, CBPseudoFIB, CBFIBAsStandard,
             CBAutoSpell, CBSkip})
        right->addWidget(box);
    right->addWidget(popup);
    right->addStretch(1);
    auto* columns = new QHBoxLayout(page);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    return page;
}

// Builds two columns: display options, the two per-side default graphic paths and the continuous
// viewing times on the left; layout, direction, FIB scaling and the skins list on the right.
QWidget* TFOptionsDlg::CreateViewPage()
{
    auto* page = new QWidget(TabbedNotebook1);
    CBEnableHints = Check(QStringLiteral("&Enable Hints"), "CBEnableHints", page);
    CBEnableComments = Check(QStringLiteral("Ena&ble Comments"), "CBEnableComments", page);
    CBEnableTips = Check(QStringLiteral("Enable &program tips"), "CBEnableTips", page);
    CBEnableGraphics = Check(QStringLiteral("Enable &graphics"), "CBEnableGraphics", page);
    CBNoComment = Check(QStringLiteral("Disable C&omment if Answer is correct"), "CBNoComment", page);
    CBShowForAllQ = Check(QStringLiteral("Show g&raphic below for text-only Questions "), "CBShowForAllQ", page);
    EAllQGraphic = Named(new QLineEdit(page), "EAllQGraphic");
    BAllQGraphic = BrowseButton("BAllQGraphic", page);
    CBShowForAllA = Check(QStringLiteral("Show graphic belo&w for text-only Answers"), "CBShowForAllA", page);
    EAllAGraphic = Named(new QLineEdit(page), "EAllAGraphic");
    BAllAGraphic = BrowseButton("BAllAGraphic", page);
    CBAutoPilot = Check(QStringLiteral("D&isplay Q's and A's continuously"), "CBAutoPilot", page);
    Label6 = Text(QStringLiteral("with a viewing time (in seconds) of:"), "Label6", page);
    EditAutoQTime = NumberBox("EditAutoQTime", page);
    Label2 = Text(QStringLiteral("for Questions"), "Label2", page);
    EditAutoATime = NumberBox("EditAutoATime", page);
    Label3 = Text(QStringLiteral("for Answers "), "Label3", page);
    Label4 = Text(QStringLiteral(" (Unavailable in History or Leitner mode)"), "Label4", page);
    CBCenterH = Check(QStringLiteral("Center text hori&zontally"), "CBCenterH", page);
    CBCenterV = Check(QStringLiteral("Center &text vertically"), "CBCenterV", page);
    CBNoScale = Check(QStringLiteral("Do not sca&le graphics"), "CBNoScale", page);
    CBSyncWin = Check(QStringLiteral("Wi&ndows for Q&&A  same size/location"), "CBSyncWin", page);
    CBQOnly = Check(QStringLiteral("Display Questions onl&y"), "CBQOnly", page);
    CBKeepQOpen = Check(QStringLiteral("&Keep Question visible when displaying Answer"), "CBKeepQOpen", page);
    CBRTLQ = Check(QStringLiteral("Default te&xt order for Questions is right-to-left"), "CBRTLQ", page);
    CBRTLA = Check(QStringLiteral("Defa&ult text order for Answers is right-to-left"), "CBRTLA", page);
    CBScaleFIB = Check(QStringLiteral("Increase &FIB box height proportionately to Q Dialog height "), "CBScaleFIB", page);
    GroupBox7 = Named(new QGroupBox(QStringLiteral("Skins"), page), "GroupBox7");
    CBSkins = Named(new QComboBox(GroupBox7), "CBSkins");
    auto* skins = new QVBoxLayout(GroupBox7);
    skins->addWidget(CBSkins);

    // Each picture box and its button sit under their check box.
    const auto pictureRow = [](QLineEdit* box, QPushButton* browse) {
        auto* row = new QHBoxLayout;
        // A 20-pixel indent, with the box taking the spare width beside its Browse button.
        row->addSpacing(20);
        row->addWidget(box, 1);
        row->addWidget(browse);
        return row;
    };
    auto* left = new QVBoxLayout;
    for (QCheckBox* box : {CBEnableHints, CBEnableComments, CBEnableTips, CBEnableGraphics, CBNoComment})
        left->addWidget(box);
    // Six-pixel gaps split the check boxes, the graphic rows and the continuous display block.
    left->addSpacing(6);
    left->addWidget(CBShowForAllQ);
    left->addLayout(pictureRow(EAllQGraphic, BAllQGraphic));
    left->addWidget(CBShowForAllA);
    left->addLayout(pictureRow(EAllAGraphic, BAllAGraphic));
    left->addSpacing(6);
    left->addWidget(CBAutoPilot);
    left->addWidget(Label6);
    // Each time box sits before its label, so the rows read as "N for Questions" and "N for
    // Answers" under the Label6 line.
    left->addLayout(Row({EditAutoQTime, Label2}));
    left->addLayout(Row({EditAutoATime, Label3}));
    left->addWidget(Label4);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    for (QCheckBox* box : {CBCenterH, CBCenterV, CBNoScale, CBSyncWin, CBQOnly, CBKeepQOpen, CBRTLQ, CBRTLA, CBScaleFIB})
        right->addWidget(box);
    right->addWidget(GroupBox7);
    right->addStretch(1);
    auto* columns = new QHBoxLayout(page);
    columns->addLayout(left, 1);
    columns->addSpacing(12);
    columns->addLayout(right, 1);
    return page;
}
