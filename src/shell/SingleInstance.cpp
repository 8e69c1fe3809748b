/*
 * Decides at start whether this copy may run beside copies already running. Each found copy is
 * asked its status, AllowMulti is read from the settings file and IAmFirst is written there, and
 * FirstStartStep picks the step. When another copy remains, the user is told and that copy is
 * asked to come forward.
 */
#include "shell/SingleInstance.h"

#include "deck/ProductInfo.h"
#include "platform/IniFile.h"
#include "platform/Prompt.h"
#include "platform/gui/LocalInstance.h"
#include "shell/CommandLine.h"

namespace {

// Wait for status and activate replies, in milliseconds; the close request waits without limit.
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

// allowMulti 1 is checked before studying, so the user may choose even beside a studying copy.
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

TSocketLink::TSocketLink(QString folder, QString own)
    : m_folder(std::move(folder))
    , m_own(std::move(own))
{
}

void TSocketLink::FindCopies()
{
    m_copies = platform::runningInstances(m_folder, m_own);
}

std::optional<QByteArray> TSocketLink::ask(const QString& copy, const QByteArray& request, int waitMs)
{
    return platform::askInstance(copy, request, waitMs);
}

bool SingleInstanceCheck(const QStringList& arguments, const QString& iniFile, TOtherCopyLink& link)
{
    // Every running copy counts; one that does not answer in time is busy, not gone.
    const QStringList copies = link.copies();
    QStringList studying;
    for (const QString& copy : copies) {
        // A reply other than Studying, including no reply at all, counts the copy as not studying.
        if (link.ask(copy, instance::Status, ReplyWaitMs) == instance::Studying)
            studying.append(copy);
    }
    const TOtherCopy other{!copies.isEmpty(), !studying.isEmpty()};
    // The copy to bring forward: one that studies, else the last found.
    QString found = studying.isEmpty() ? copies.value(copies.size() - 1) : studying.constFirst();

    bool ok = false;
    // A missing or non-numeric AllowMulti is treated as 0, so several copies are allowed only for
    // exactly 1.
    const int allowMulti
        = platform::readProfileString(iniFile, StartSection, u"AllowMulti", QStringLiteral("0")).trimmed().toInt(&ok);
    // Written before deciding, from whether any copy was found.
    platform::writeProfileString(iniFile, StartSection, u"IAmFirst", other.found ? u"0" : u"1");

    bool otherRemains = other.found;
    switch (FirstStartStep(other, ok ? allowMulti : 0, !DeckArguments(arguments).isEmpty())) {
    case TStartStep::Start:
    // Refuse keeps otherRemains true from the found copy, so the shared ending below tells the
    // user and brings the other copy forward.
    case TStartStep::Refuse: break;
    case TStartStep::AskRunAnother:
        // Any answer but Yes leaves the other copy in charge, and this copy ends.
        otherRemains = platform::showMessage(QStringLiteral("Run Another Copy Of Vindale?"),
                           QStringLiteral("Quorvane Vindale Is Already Running. Do You Wish To Start Another Copy Of "
                                          "The Program? IF YES, NEVER OPEN THE SAME STUDY DECK IN MORE THAN ONE COPY "
                                          "OF THE PROGRAM. IT COULD CAUSE LOSS OF DATA IN YOUR STUDY FILE."),
                           platform::MsgButtons::YesNo, platform::MsgIcon::Information)
            != platform::MsgAnswer::Yes;
        break;
    case TStartStep::CloseOther:
        // Each studying copy closes its deck the way its own close command does
        // and answers only then; while it asks its user, this copy waits.
        otherRemains = false;
        for (const QString& copy : studying) {
            // A copy that refuses or gives no answer stops this start only if it still answers a
            // fresh status request; a copy that no longer answers is taken as gone.
            if (link.ask(copy, instance::Close, -1) != instance::Closed && link.ask(copy, instance::Status, ReplyWaitMs)) {
                otherRemains = true;
                found = copy;
                break;
            }
        }
        break;
    case TStartStep::RefuseEditMode:
        platform::showMessage(ApplicationTitle,
            QStringLiteral("Cannot switch to a new study deck when the current study deck is in the Edit or Compile mode."));
        // The other copy still remains here, so the already-running notice follows this message.
        break;
    }
    if (!otherRemains)
        return true;
    ShowAlreadyRunning();
    link.ask(found, instance::Activate, ReplyWaitMs);
    return false;
}
