/*
 * Reads the tips file from the help folder into a list of paragraphs when the dialog is built, and
 * shows them one at a time. The position is kept in ProgramSettings().LastStartupTip as a 1-based
 * number, so each showing continues from where the last one stopped. FormShow moves that number
 * with NextTipNumber, in the direction set by the last Prev or Next click. The check box writes
 * EnableStartupTips straight into the settings. The registered handler creates the dialog, calls
 * FormShow once and answers mrOk for Run Program and mrCancel otherwise.
 */
#include "shell/TFTips.h"

#include "deck/Globals.h"
#include "deck/ProgramSettings.h"
#include "deck/StringUtils.h"
#include "platform/Prompt.h"
#include "platform/WinPath.h"
#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"
#include "shell/ModalResult.h"
#include "shell/ProgramLook.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// More than any tips file of ours holds; a larger file is read this far.
constexpr qint64 MaxTipsFileBytes = 256 * 1024;
// Tips past the 99th are dropped, and each tip is cut to 2000 characters.
constexpr int MaxTips = 99;
constexpr int MaxTipLength = 2000;

QString TipsFile()
{
    // If this yields an empty path, ReadStartupTips returns no tips.
    return platform::winpath::resolveExisting(platform::winpath::join(Globals().HelpFolder, u"tips.txt"));
}

} // namespace

QStringList ReadStartupTips(const QString& file)
{
    QFile in(file);
    if (file.isEmpty() || !in.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(in.read(MaxTipsFileBytes));
    // Windows line ends are folded first so that the paragraph split below only has to match \n.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList tips;
    // A break is a newline, an optional run of spaces or tabs, and another newline: "a\n \nb"
    // gives two tips, while "a\nb" stays one.
    for (const QString& paragraph : text.split(QRegularExpression(QStringLiteral("\\n[ \\t]*\\n")))) {
        const QString tip = WithoutControlCharacters(paragraph).trimmed();
        if (!tip.isEmpty())
            tips.append(tip.left(MaxTipLength));
        // Checked after each append, so the loop stops as soon as the 99th tip is stored; empty
        // paragraphs do not count.
        if (tips.size() == MaxTips)
            break;
    }
    return tips;
}

int NextTipNumber(int last, bool forward, int count)
{
    // With no tips there is no valid number; FormShow returns before calling this when the list is
    // empty.
    if (count <= 0)
        return 0;
    if (forward)
        return last >= 1 && last < count ? last + 1 : 1;
    // Backward with count 3: from 2 comes 1, from 1 comes 3, and an out-of-range 0 or 5 gives 3.
    return last > 1 && last <= count ? last - 1 : count;
}

TFTips::TFTips(QWidget* parent)
    : QDialog(parent)
    , Image1(new QLabel(this))
    , Label1(new QLabel(QStringLiteral("Welcome to Quorvane"), this))
    , Label2(new QLabel(QStringLiteral("Vindale"), this))
    , Memo1(new QPlainTextEdit(this))
    , CBEnableStartupTips(new QCheckBox(QStringLiteral("&Show Tips on Startup"), this))
    , BBPrevQuestion(new QPushButton(QStringLiteral("&Prev"), this))
    , BBNextQuestion(new QPushButton(QStringLiteral("&Next"), this))
    , BitBtn1(new QPushButton(QStringLiteral("&Run Program"), this))
    , BitBtn4(new QPushButton(QStringLiteral("&Cancel"), this))
    , m_tips(ReadStartupTips(TipsFile()))
{
    setObjectName(QStringLiteral("FTips"));
    setWindowTitle(QStringLiteral("Tip of the Day"));
    Image1->setPixmap(ProgramPicture(48));
    QFont heading = Label1->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.5);
    Label1->setFont(heading);
    Memo1->setReadOnly(true);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    BitBtn1->setDefault(true);

    connect(BBNextQuestion, &QPushButton::clicked, this, &TFTips::BBNextQuestionClick);
    connect(BBPrevQuestion, &QPushButton::clicked, this, &TFTips::BBPrevQuestionClick);
    connect(CBEnableStartupTips, &QCheckBox::clicked, this, &TFTips::CBEnableStartupTipsClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);

    auto* names = new QVBoxLayout;
    names->addWidget(Label1);
    names->addWidget(Label2);
    auto* head = new QHBoxLayout;
    head->addWidget(Image1);
    head->addLayout(names, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CBEnableStartupTips);
    buttons->addStretch();
    for (QPushButton* button : {BBPrevQuestion, BBNextQuestion, BitBtn1, BitBtn4})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(560, 300);

    // This runs while the dialog is built, before FormShow and exec, so the reminder appears every
    // time the tips open with start-up tips turned off.
    if (ProgramSettings().EnableStartupTips == 0)
        platform::showMessage(windowTitle(),
            QStringLiteral("If you wish the tips to begin appearing on startup again, check the ")
                + QStringLiteral("\"Show Tips on Startup\"") + QStringLiteral(" box before you close the tips dialog."));
}

void TFTips::FormShow()
{
    ApplyProgramSkin();
    TakeMainFontFromSettings(*this);
    TProgramSettings& s = ProgramSettings();
    // Only the stored value 1 ticks the box; any other value shows it unticked.
    CBEnableStartupTips->setChecked(s.EnableStartupTips == 1);
    if (m_tips.isEmpty()) {
        Memo1->setPlainText(QStringLiteral("No tips can be shown: the tips file is missing or empty."));
        return;
    }
    // Each call moves one tip, so the first FormShow of a new dialog already steps past the tip
    // shown last time. With a non-empty list the result is 1 to size, which keeps the index below
    // in range.
    s.LastStartupTip = NextTipNumber(s.LastStartupTip, m_forward, int(m_tips.size()));
    Memo1->setPlainText(m_tips[s.LastStartupTip - 1]);
}

void TFTips::BBNextQuestionClick()
{
    m_forward = true;
    FormShow();
}

void TFTips::BBPrevQuestionClick()
{
    m_forward = false;
    FormShow();
}

void TFTips::CBEnableStartupTipsClick()
{
    // Written at once rather than on close, so Cancel does not undo the change.
    ProgramSettings().EnableStartupTips = CBEnableStartupTips->isChecked() ? 1 : 0;
}

void RegisterTipsDialog(platform::QtPrompt& prompt)
{
    prompt.registerDialog(QStringLiteral("TFTips"), [](const platform::DialogRequest&, QWidget* parent) {
        TFTips tips(parent);
        tips.FormShow();
        return platform::DialogResult{platform::ExecDialog(tips, parent) == QDialog::Accepted ? mrOk : mrCancel, {}};
    });
}
