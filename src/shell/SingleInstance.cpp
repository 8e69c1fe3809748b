#include "shell/SingleInstance.h"

#include "deck/ProductInfo.h"
#include "platform/IniFile.h"
#include "platform/Prompt.h"
#include "shell/CommandLine.h"

namespace {

constexpr int ReplyWaitMs = 3000;

// The main block reads and writes the settings file under this spelling of its
// section, which names the same section as IniSection.
const QString StartSection = QStringLiteral("Quorvane");

void ShowAlreadyRunning()
{
    platform::showMessage(ApplicationTitle,
        QStringLiteral("Quorvane Vindale cannot start because it has detected another running copy of "
                       "Quorvane Vindale. Please close that copy and try again.")
            + QStringLiteral("\n\n")
            + QStringLiteral("If a copy of Quorvane Vindale is already running and you are intentionally trying to ")
            + QStringLiteral("start a second copy you must first turn on the Allow Multiple Program Instances option in ")
            + QStringLiteral("Options|Misc/Audio."),
        platform::MsgButtons::OK, platform::MsgIcon::Warning);
}

} // namespace

TStartStep FirstStartStep(const TOtherCopy& other, int allowMulti, bool startedWithDeck)
{
    if (!other.found)
        return TStartStep::Start;
    if (allowMulti == 1)
        return TStartStep::AskRunAnother;
    if (other.studying)
        return startedWithDeck ? TStartStep::CloseOther : TStartStep::Refuse;
    return TStartStep::RefuseEditMode;
}

bool SingleInstanceCheck(const QStringList& arguments, const QString& iniFile, TOtherCopyLink& link)
{
    const std::optional<QByteArray> status = link.ask(instance::Status, ReplyWaitMs);
    const TOtherCopy other{status.has_value(), status == instance::Studying};

    bool ok = false;
    const int allowMulti
        = platform::readProfileString(iniFile, StartSection, u"AllowMulti", QStringLiteral("0")).trimmed().toInt(&ok);
    platform::writeProfileString(iniFile, StartSection, u"IAmFirst", other.found ? u"0" : u"1");

    bool otherRemains = other.found;
    switch (FirstStartStep(other, ok ? allowMulti : 0, !DeckArguments(arguments).isEmpty())) {
    case TStartStep::Start:
    case TStartStep::Refuse: break;
    case TStartStep::AskRunAnother:
        otherRemains = platform::showMessage(QStringLiteral("Run Another Copy Of Vindale?"),
                           QStringLiteral("Quorvane Vindale Is Already Running. Do You Wish To Start Another Copy Of "
                                          "The Program? IF YES, NEVER OPEN THE SAME STUDY DECK IN MORE THAN ONE COPY "
                                          "OF THE PROGRAM. IT COULD CAUSE LOSS OF DATA IN YOUR STUDY FILE."),
                           platform::MsgButtons::YesNo, platform::MsgIcon::Information)
            != platform::MsgAnswer::Yes;
        break;
    case TStartStep::CloseOther:
        // The other copy closes its deck the way its own close command does and
        // answers only then; while it asks its user, this copy waits.
        otherRemains = link.ask(instance::Close, -1) != instance::Closed && link.ask(instance::Status, ReplyWaitMs).has_value();
        break;
    case TStartStep::RefuseEditMode:
        platform::showMessage(ApplicationTitle,
            QStringLiteral("Cannot switch to a new study deck when the current study deck is in the Edit or Compile mode."));
        break;
    }
    if (!otherRemains)
        return true;
    ShowAlreadyRunning();
    link.ask(instance::Activate, ReplyWaitMs);
    return false;
}
