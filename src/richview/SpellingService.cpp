/*
 * Holds the spell checker, its options and the files they are kept in, and links it to the boxes
 * checked live. EnsureLoaded does the first load lazily: word lists, then the configuration, then
 * the dictionary for the chosen language. Registering a box gives it an id and starts the
 * SpellingWorker. The worker's answers are queued to m_receiver and routed by id, so answers for a
 * box no longer registered are dropped. Option changes and added or ignored words end in
 * RecheckAll, which rechecks each box or turns its live checking on or off.
 */
#include "richview/SpellingService.h"

#include "deck/Globals.h"
#include "platform/Prompt.h"
#include "platform/SpellingPrompts.h"
#include "platform/WinPath.h"
#include "richview/LiveSpelling.h"

#include <QCoreApplication>
#include <QDir>

namespace richview {

using namespace platform;
namespace winpath = platform::winpath;

namespace {

const QString ConfigurationID = QStringLiteral("Quorvane");
const QString SpellCheckerCaption = QStringLiteral("Spell Checker");

QVariantMap OptionsToMap(const SpellerOptions& options)
{
    QVariantMap map{{QStringLiteral("Language"), options.Language}};
    // Each flag is stored under its own name, read through its pointer to member.
    for (const SpellerFlag& field : spellerFlags())
        map.insert(field.name.toString(), options.*field.flag);
    return map;
}

SpellerOptions OptionsFromMap(const QVariantMap& map, SpellerOptions options)
{
    // Keys missing from the map keep the values passed in, so a dialog result without a flag
    // leaves that flag as it was.
    options.Language = map.value(QStringLiteral("Language"), options.Language).toString();
    for (const SpellerFlag& field : spellerFlags())
        options.*field.flag = map.value(field.name.toString(), options.*field.flag).toBool();
    return options;
}

// The file as it exists, whatever the case of its name; else the name to create.
QString ExistingOr(const QString& path)
{
    const QString existing = winpath::resolveExisting(path);
    return existing.isEmpty() ? path : existing;
}

void ReportMissingDictionary(const QString& wanted)
{
    const QString text = wanted.isEmpty()
        ? QStringLiteral("No spelling dictionary is installed, so spelling is not checked; the editor works as before. "
                         "To check spelling, install a Hunspell dictionary (for example the package hunspell-en-us).")
        : QStringLiteral("No spelling dictionary is installed for ") + languageDisplayName(wanted)
            + QStringLiteral(", so spelling is not checked; the editor works as before. Choose an installed language with "
                             "Configure Spell Checker, or install the Hunspell dictionary for this language.");
    showMessage(SpellCheckerCaption, text, MsgButtons::OK, MsgIcon::Warning);
}

} // namespace

TSpellingService::TSpellingService()
    : m_receiver(std::make_unique<QObject>())
{
}

TSpellingService::~TSpellingService()
{
    // The checking thread is stopped and joined first, so it delivers nothing while the boxes are
    // detached.
    m_worker.reset();
    for (LiveSpelling* box : std::as_const(m_boxes))
        box->detach();
}

QString TSpellingService::DictionaryFolder() const
{
    return winpath::join(Globals().SharedFolder, u"dictionaries");
}

QString TSpellingService::ConfigFile() const
{
    return winpath::join(DictionaryFolder(), u"speller.ini");
}

QString TSpellingService::SharedWordList() const
{
    return winpath::join(DictionaryFolder(), u"Autocorrect.adu");
}

QString TSpellingService::UserWordList() const
{
    return winpath::join(Globals().MyFilesFolder, u"Autocorrect.adu");
}

std::vector<SpellDictionary> TSpellingService::Installed() const
{
    return findDictionaries(QStringList{DictionaryFolder()} + SystemFolders);
}

void TSpellingService::EnsureLoaded()
{
    if (m_loaded)
        return;
    // The flag is set before loading, so a load without a dictionary is not tried again on every
    // call.
    m_loaded = true;
    if (const QString shared = winpath::resolveExisting(SharedWordList()); !shared.isEmpty())
        m_speller.addWordList(shared);
    // ExistingOr gives the name to create when the user's list does not exist yet.
    m_speller.setUserWordList(ExistingOr(UserWordList()));
    if (const QString config = winpath::resolveExisting(ConfigFile()); !config.isEmpty())
        m_options = readSpellerOptions(config, ConfigurationID);
    Load();
}

void TSpellingService::Load()
{
    const std::vector<SpellDictionary> installed = Installed();
    const QString language = chooseLanguage(m_options.Language, installed);
    const auto dictionary
        = std::find_if(installed.begin(), installed.end(), [&](const SpellDictionary& d) { return d.language == language; });
    if (dictionary != installed.end() && m_speller.load(*dictionary)) {
        // Clearing the record means a language found missing later is reported again.
        m_reportedMissing.reset();
        return;
    }
    m_speller.unload();
    const QString wanted = language.isEmpty() ? m_options.Language : language;
    // Each missing language is reported once in a row: loading the same missing language again
    // stays silent, while a different one is reported.
    if (m_reportedMissing != wanted) {
        m_reportedMissing = wanted;
        ReportMissingDictionary(wanted);
    }
}

bool TSpellingService::Configure()
{
    EnsureLoaded();
    QVariantMap args = OptionsToMap(m_options);
    QStringList languages;
    for (const SpellDictionary& dictionary : Installed())
        languages.push_back(dictionary.language);
    args.insert(QStringLiteral("Languages"), languages);
    // A loaded dictionary's language replaces the configured one, so the dialog shows the language
    // in use.
    if (m_speller.hasDictionary())
        args.insert(QStringLiteral("Language"), m_speller.language());
    const DialogResult result = prompt().dialog({spelling::ConfigurationDialog, args});
    if (result.code != spelling::DialogOK)
        return false;
    SetOptions(OptionsFromMap(result.values, m_options));
    return true;
}

bool TSpellingService::SetOptions(const SpellerOptions& options)
{
    // A reload also happens when no dictionary is loaded, even with the language unchanged.
    const bool languageChanged = options.Language != m_options.Language || !m_speller.hasDictionary();
    m_options = options;
    // The folder is created so that the first write can succeed.
    QDir().mkpath(DictionaryFolder());
    const bool written = writeSpellerOptions(ExistingOr(ConfigFile()), ConfigurationID, options);
    if (!written) {
        showMessage(SpellCheckerCaption,
            QStringLiteral("The spell checker's options could not be written to ") + QDir::toNativeSeparators(ConfigFile())
                + QStringLiteral(". They apply until Quorvane ends."),
            MsgButtons::OK, MsgIcon::Warning);
    }
    if (languageChanged)
        Load();
    // Boxes are rechecked even when the write failed, since the options still apply.
    RecheckAll();
    return written;
}

void TSpellingService::AddWord(const QString& word)
{
    if (!m_speller.addWord(word)) {
        showMessage(SpellCheckerCaption,
            QStringLiteral("The word ") + word + QStringLiteral(" could not be written to ")
                + QDir::toNativeSeparators(UserWordList()) + QStringLiteral(". It is accepted until Quorvane ends."),
            MsgButtons::OK, MsgIcon::Warning);
    }
    // The underlines go whether or not the word could be written.
    ValidateWord(word);
}

void TSpellingService::IgnoreWord(const QString& word)
{
    m_speller.ignoreWord(word);
    ValidateWord(word);
}

void TSpellingService::ValidateWord(const QString& word)
{
    for (LiveSpelling* box : std::as_const(m_boxes))
        box->validateWord(word);
    RecheckAll();
}

int TSpellingService::Register(LiveSpelling* box)
{
    EnsureLoaded();
    if (!m_worker)
        m_worker
            = std::make_unique<SpellingWorker>(m_speller, [this](SpellingWorker::Result result) { Deliver(std::move(result)); });
    // Ids are never reused, so a late answer for a removed box finds no entry.
    const int id = m_nextBoxId++;
    m_boxes.insert(id, box);
    return id;
}

void TSpellingService::Unregister(int id)
{
    m_boxes.remove(id);
    // Jobs still waiting are dropped. Answers already queued are dropped by the lookup in Deliver.
    Forget(id);
}

void TSpellingService::Forget(int id)
{
    if (m_worker)
        m_worker->forget(id);
}

void TSpellingService::Post(SpellingWorker::Job job)
{
    if (m_worker)
        m_worker->post(std::move(job));
}

// On the checking thread: the answer is handed to the user-interface thread.
void TSpellingService::Deliver(SpellingWorker::Result result)
{
    // m_receiver lives on the thread that built the service, so the queued lambda, and the m_boxes
    // lookup in it, run there and not on the checking thread.
    QMetaObject::invokeMethod(
        m_receiver.get(),
        [this, result] {
            if (LiveSpelling* box = m_boxes.value(result.box))
                box->takeResult(result.block, result.text, result.generation, result.misspelled);
        },
        Qt::QueuedConnection);
}

void TSpellingService::DrawLater(int id)
{
    QMetaObject::invokeMethod(
        m_receiver.get(),
        [this, id] {
            if (LiveSpelling* box = m_boxes.value(id))
                box->drawMarks();
        },
        Qt::QueuedConnection);
}

void TSpellingService::RecheckAll()
{
    for (LiveSpelling* box : std::as_const(m_boxes)) {
        // A box already in the wanted state is just rechecked. Otherwise it is switched on or off.
        if (box->active() == m_options.LiveSpelling)
            box->recheck();
        else
            box->setActive(m_options.LiveSpelling);
    }
}

void TSpellingService::WaitForLiveChecks()
{
    if (!m_worker)
        return;
    // Taking an answer can send a paragraph again (the checker changed
    // meanwhile); the marks are drawn once the answers are all taken.
    do {
        m_worker->waitIdle();
        // Answers queued to m_receiver are handled now, and handling them may post new jobs, so
        // the loop waits again until the worker stays idle.
        QCoreApplication::sendPostedEvents(m_receiver.get(), QEvent::MetaCall);
    } while (!m_worker->idle());
    // This last pass runs the drawing that was queued while the final answers were taken.
    QCoreApplication::sendPostedEvents(m_receiver.get(), QEvent::MetaCall);
}

namespace {
std::unique_ptr<TSpellingService>& Instance()
{
    // The service is created on first use. After ResetSpelling, any reference taken earlier from
    // Spelling() refers to a destroyed service.
    static std::unique_ptr<TSpellingService> instance = std::make_unique<TSpellingService>();
    return instance;
}
} // namespace

TSpellingService& Spelling()
{
    return *Instance();
}

void ResetSpelling()
{
    Instance() = std::make_unique<TSpellingService>();
}

} // namespace richview
