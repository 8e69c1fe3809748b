/*
 * Finds Hunspell dictionaries and MyThes thesauri in folders, reads and writes the checker's
 * options through IniDocument, parses word lists, and wraps one loaded dictionary in a Speller.
 * Speller::load builds a whole Engine (Hunspell, its text converter, the optional thesaurus and
 * its converter) before taking m_lock, then replays the added words into it and swaps it in under
 * the lock. Every query takes m_lock, converts the word from UTF-16 into the dictionary's encoding
 * through DictionaryText, and converts results back. Each change that may alter a verdict bumps
 * m_generation.
 */
#include "platform/Speller.h"

#include "platform/IniFile.h"
#include "platform/SaveFile.h"
#include "platform/WinPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <hunspell/hunspell.hxx>
#include <iconv.h>
#include <mythes.hxx>

namespace platform {
namespace {

// Text in a dictionary's own encoding. Hunspell and MyThes name it in their
// files; most are UTF-8, a few an 8-bit code page that iconv knows.
class DictionaryText {
public:
    // Strips a "microsoft-" prefix, so "microsoft-cp1251" reaches iconv as "cp1251"; an empty name
    // counts as UTF-8. Any other name opens two iconv descriptors, one each way; a failed
    // iconv_open leaves (iconv_t)-1, which usable() reports as unusable.
    explicit DictionaryText(QString encoding)
    {
        encoding = encoding.trimmed();
        if (encoding.startsWith(u"microsoft-", Qt::CaseInsensitive))
            encoding = encoding.mid(10);
        m_utf8 = encoding.isEmpty() || encoding.compare(u"UTF-8", Qt::CaseInsensitive) == 0;
        if (m_utf8)
            return;
        const QByteArray name = encoding.toLatin1();
        m_toDictionary = iconv_open(name.constData(), "UTF-8");
        m_fromDictionary = iconv_open("UTF-8", name.constData());
    }
    ~DictionaryText()
    {
        // Handles still at Invalid, as in the UTF-8 case or after a failed open, are not passed to
        // iconv_close.
        for (iconv_t handle : {m_toDictionary, m_fromDictionary}) {
            if (handle != Invalid)
                iconv_close(handle);
        }
    }
    DictionaryText(const DictionaryText&) = delete;
    DictionaryText& operator=(const DictionaryText&) = delete;

    bool usable() const { return m_utf8 || (m_toDictionary != Invalid && m_fromDictionary != Invalid); }

    // Empty when the text cannot be written in the encoding.
    std::string encode(QStringView text) const
    {
        const QByteArray utf8 = text.toUtf8();
        return m_utf8 ? utf8.toStdString() : convert(m_toDictionary, utf8.toStdString());
    }
    QString decode(const std::string& bytes) const
    {
        return QString::fromStdString(m_utf8 ? bytes : convert(m_fromDictionary, bytes));
    }

private:
    static inline const iconv_t Invalid = reinterpret_cast<iconv_t>(-1);

    // The buffer gives each input byte room for four output bytes, plus four more. Any failure,
    // whether a character the target cannot hold or a full buffer, yields an empty string. Callers
    // read that empty string as "cannot be written".
    static std::string convert(iconv_t handle, const std::string& in)
    {
        std::string out(in.size() * 4 + 4, '\0');
        char* from = const_cast<char*>(in.data());
        size_t fromLeft = in.size();
        char* to = out.data();
        size_t toLeft = out.size();
        // Resets the descriptor's shift state, so an earlier conversion that stopped partway
        // leaves nothing behind.
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        if (iconv(handle, &from, &fromLeft, &to, &toLeft) == size_t(-1))
            return {};
        // Keeps only what was written: 5 input bytes give a 24-byte buffer, and if 7 bytes were
        // produced, toLeft is 17 and 7 remain.
        out.resize(out.size() - toLeft);
        return out;
    }

    bool m_utf8 = true;
    iconv_t m_toDictionary = Invalid;
    iconv_t m_fromDictionary = Invalid;
};

// The trimmed first line of a thesaurus index is taken as that thesaurus's encoding name; an
// unreadable file gives an empty name, which DictionaryText treats as UTF-8.
QString firstLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readLine(256)).trimmed();
}

// An empty path counts as unreadable; this is how load tells a language without a thesaurus apart.
bool readable(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isReadable();
}

QByteArray readAll(const QString& path)
{
    if (path.isEmpty())
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The thesaurus of the language in the folders: "th_en_US_v2.idx" or "th_en_US.idx" with its ".dat".
void findThesaurus(SpellDictionary& dictionary, const QStringList& folders)
{
    // Folders are tried in order, and within each the _v2 stem before the plain one. The first
    // pair whose two files both exist wins, so th_en_US_v2.idx without its .dat falls through to
    // th_en_US. When nothing matches, both fields stay empty.
    for (const QString& folder : folders) {
        for (const QString& stem :
            {QStringLiteral("th_%1_v2").arg(dictionary.language), QStringLiteral("th_%1").arg(dictionary.language)}) {
            const QString index = winpath::resolveExisting(winpath::join(folder, stem + QStringLiteral(".idx")));
            const QString data = winpath::resolveExisting(winpath::join(folder, stem + QStringLiteral(".dat")));
            if (!index.isEmpty() && !data.isEmpty()) {
                dictionary.thesaurusIndex = index;
                dictionary.thesaurusData = data;
                return;
            }
        }
    }
}

// Only the first UTF-16 unit is raised: "teh" gives "Teh", and the rest is kept as it was.
QString withFirstCapital(const QString& word)
{
    return word.isEmpty() ? word : word.front().toUpper() + word.mid(1);
}

} // namespace

// Everything one loaded dictionary needs, replaced as a whole so queries never see a half-built
// one; thesaurusText is consulted only while thesaurus is set.
struct Speller::Engine {
    SpellDictionary dictionary;
    std::unique_ptr<Hunspell> hunspell;
    std::unique_ptr<DictionaryText> text;
    std::unique_ptr<MyThes> thesaurus;
    std::unique_ptr<DictionaryText> thesaurusText;
};

// Each *.aff with a .dic of the same stem beside it gives a language named by the file stem.
// Languages are compared case-insensitively, so en_US met again in a later folder, or as EN_us, is
// skipped. The thesaurus is searched in all folders, not only the one holding the dictionary.
std::vector<SpellDictionary> findDictionaries(const QStringList& folders)
{
    std::vector<SpellDictionary> found;
    QSet<QString> languages;
    for (const QString& folder : folders) {
        for (const QString& aff : winpath::findMatching(folder, u"*.aff")) {
            const QString language = winpath::withoutExtension(winpath::fileName(aff));
            const QString dic = winpath::resolveExisting(winpath::withoutExtension(aff) + QStringLiteral(".dic"));
            if (dic.isEmpty() || languages.contains(language.toLower()))
                continue;
            languages.insert(language.toLower());
            SpellDictionary dictionary{language, aff, dic, {}, {}};
            findThesaurus(dictionary, folders);
            found.push_back(dictionary);
        }
    }
    return found;
}

QStringList systemDictionaryFolders()
{
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell"),
        QStringLiteral("/usr/share/myspell/dicts"), QStringLiteral("/usr/share/mythes")};
}

// A code QLocale cannot parse yields the C locale and is returned as given. The territory is added
// only when the code has a separator: "de" gives "German", "de_AT" gives "German (Austria)".
QString languageDisplayName(const QString& language)
{
    const QLocale locale(language);
    if (locale.language() == QLocale::C)
        return language;
    QString name = QLocale::languageToString(locale.language());
    if (language.contains(u'_') || language.contains(u'-'))
        name += QStringLiteral(" (") + QLocale::territoryToString(locale.territory()) + u')';
    return name;
}

// One table drives both reading and writing, so a new yes-or-no option needs only a row here to be
// loaded and saved under its field's name.
std::span<const SpellerFlag> spellerFlags()
{
    static constexpr SpellerFlag Flags[] = {
        {u"LiveSpelling", &SpellerOptions::LiveSpelling},
        {u"LiveCorrect", &SpellerOptions::LiveCorrect},
        {u"SkipInternet", &SpellerOptions::SkipInternet},
        {u"SkipAbbreviations", &SpellerOptions::SkipAbbreviations},
        {u"ReportRepeated", &SpellerOptions::ReportRepeated},
    };
    return Flags;
}

// A key absent from the file keeps the struct's default of true. A present key is false only when
// it reads exactly "0" after trimming, so "false" or an empty value counts as true.
SpellerOptions readSpellerOptions(const QString& file, const QString& section)
{
    const IniDocument ini = IniDocument::load(file, Utf8CodePage);
    SpellerOptions options;
    options.Language = ini.value(section, u"Language", QString()).trimmed();
    for (const SpellerFlag& row : spellerFlags()) {
        if (const std::optional<QString> text = ini.value(section, row.name))
            options.*row.flag = text->trimmed() != u"0";
    }
    return options;
}

// Loads the existing file first so other sections and keys survive the rewrite; flags are written
// as "1" or "0".
bool writeSpellerOptions(const QString& file, const QString& section, const SpellerOptions& options)
{
    IniDocument ini = IniDocument::load(file, Utf8CodePage);
    ini.setValue(section, u"Language", options.Language);
    for (const SpellerFlag& row : spellerFlags())
        ini.setValue(section, row.name, options.*row.flag ? u"1" : u"0");
    return ini.save(file);
}

// A language asked for is only matched, never replaced: if it is not installed the result is empty
// rather than a fallback. With nothing asked for, the system locale (such as "de_DE") is tried,
// then en_US, then the first dictionary found. A match returns the installed dictionary's own
// spelling of the code.
QString chooseLanguage(const QString& wanted, const std::vector<SpellDictionary>& installed)
{
    const auto find = [&](const QString& language) -> QString {
        for (const SpellDictionary& dictionary : installed) {
            if (dictionary.language.compare(language, Qt::CaseInsensitive) == 0)
                return dictionary.language;
        }
        return {};
    };
    if (!wanted.isEmpty())
        return find(wanted);
    for (const QString& candidate : {QLocale::system().name(), QStringLiteral("en_US")}) {
        if (const QString found = find(candidate); !found.isEmpty())
            return found;
    }
    return installed.empty() ? QString() : installed.front().language;
}

// Lines are trimmed, and blank ones or those starting with "#" are skipped. A line with "=" splits
// at the first "=": "teh = the" maps "teh" to "the", while "=x" or "x=" is dropped. A later line
// with the same typo overwrites the earlier correction.
WordList WordList::parse(const QByteArray& bytes)
{
    WordList list;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            list.words.push_back(line);
            continue;
        }
        const QString typo = line.left(equals).trimmed();
        const QString correction = line.mid(equals + 1).trimmed();
        if (!typo.isEmpty() && !correction.isEmpty())
            list.corrections.insert(typo, correction);
    }
    return list;
}

Speller::Speller() = default;
Speller::~Speller() = default;

// Any failure also drops the current dictionary, so a failed switch leaves the speller with none.
// A thesaurus whose encoding cannot be converted is dropped while the dictionary stays loaded.
bool Speller::load(const SpellDictionary& dictionary)
{
    auto engine = std::make_unique<Engine>();
    engine->dictionary = dictionary;
    if (!readable(dictionary.affFile) || !readable(dictionary.dicFile)) {
        unload();
        return false;
    }
    engine->hunspell = std::make_unique<Hunspell>(
        QFile::encodeName(dictionary.affFile).constData(), QFile::encodeName(dictionary.dicFile).constData());
    engine->text = std::make_unique<DictionaryText>(QString::fromStdString(engine->hunspell->get_dict_encoding()));
    if (!engine->text->usable()) {
        unload();
        return false;
    }
    if (readable(dictionary.thesaurusIndex) && readable(dictionary.thesaurusData)) {
        engine->thesaurus = std::make_unique<MyThes>(
            QFile::encodeName(dictionary.thesaurusIndex).constData(), QFile::encodeName(dictionary.thesaurusData).constData());
        engine->thesaurusText = std::make_unique<DictionaryText>(firstLine(dictionary.thesaurusIndex));
        if (!engine->thesaurusText->usable())
            engine->thesaurus.reset();
    }
    // Replaying and swapping under one lock means a word added concurrently through takeWords
    // either lands in m_addedWords before this loop or goes into the new engine after the swap.
    // Either way it is not lost.
    const std::lock_guard lock(m_lock);
    for (const QString& word : std::as_const(m_addedWords))
        engine->hunspell->add(engine->text->encode(word));
    m_engine = std::move(engine);
    // The new generation tells holders of remembered verdicts that every verdict may have changed.
    ++m_generation;
    return true;
}

void Speller::unload()
{
    const std::lock_guard lock(m_lock);
    m_engine.reset();
    ++m_generation;
}

bool Speller::hasDictionary() const
{
    const std::lock_guard lock(m_lock);
    return m_engine != nullptr;
}

bool Speller::hasThesaurus() const
{
    const std::lock_guard lock(m_lock);
    return m_engine && m_engine->thesaurus;
}

QString Speller::language() const
{
    const std::lock_guard lock(m_lock);
    return m_engine ? m_engine->dictionary.language : QString();
}

// Words are kept in m_addedWords even with no dictionary, so a later load takes them in. A
// correction for a typo already known replaces the old one.
void Speller::takeWords(const WordList& list)
{
    const std::lock_guard lock(m_lock);
    for (const QString& word : list.words) {
        m_addedWords.push_back(word);
        if (m_engine)
            m_engine->hunspell->add(m_engine->text->encode(word));
    }
    for (auto it = list.corrections.cbegin(); it != list.corrections.cend(); ++it)
        m_corrections.insert(it.key(), it.value());
    ++m_generation;
}

void Speller::addWordList(const QString& path)
{
    takeWords(WordList::parse(readAll(path)));
}

// Reads the list's words now; later addWord calls append to this path.
void Speller::setUserWordList(const QString& path)
{
    m_userWordList = path;
    addWordList(path);
}

// The caller must hold m_lock. With no dictionary, an empty word or an ignored word (matched
// case-sensitively), the answer is yes. A word the dictionary's encoding cannot hold encodes to
// empty and is rejected.
bool Speller::spellLocked(QStringView word) const
{
    if (!m_engine || word.isEmpty() || m_ignored.contains(word.toString()))
        return true;
    const std::string encoded = m_engine->text->encode(word);
    return !encoded.empty() && m_engine->hunspell->spell(encoded);
}

bool Speller::isAcceptable(QStringView word) const
{
    const std::lock_guard lock(m_lock);
    return spellLocked(word);
}

// Each Hunspell suggestion comes back in the dictionary's encoding and is decoded into a QString.
QStringList Speller::suggestions(const QString& word) const
{
    const std::lock_guard lock(m_lock);
    QStringList result;
    if (!m_engine || word.isEmpty())
        return result;
    const std::string encoded = m_engine->text->encode(word);
    if (encoded.empty())
        return result;
    for (const std::string& suggestion : m_engine->hunspell->suggest(encoded))
        result.push_back(m_engine->text->decode(suggestion));
    return result;
}

// An exact match wins. Otherwise a word capitalized only at its first letter is looked up in lower
// case and its correction capitalized: with "teh=the", "Teh" gives "The". "TEH" fails the test,
// because "Teh" differs from "TEH", and gives nothing.
QString Speller::autoCorrection(const QString& word) const
{
    const std::lock_guard lock(m_lock);
    if (const auto it = m_corrections.constFind(word); it != m_corrections.cend())
        return it.value();
    const QString lower = word.toLower();
    if (lower != word && withFirstCapital(lower) == word) {
        if (const auto it = m_corrections.constFind(lower); it != m_corrections.cend())
            return withFirstCapital(it.value());
    }
    return {};
}

// A blank word counts as success with nothing written. The trimmed word is taken into memory
// first, so it is accepted for this run even when writing fails.
bool Speller::addWord(const QString& word)
{
    if (word.trimmed().isEmpty())
        return true;
    takeWords(WordList{{word.trimmed()}, {}});
    if (m_userWordList.isEmpty())
        return false;
    // Creates the list's folder when missing. The file is then read again and a newline is added
    // if its last line lacks one, so the new word starts its own line before the whole is saved
    // through saveFileAtomically.
    QDir().mkpath(QFileInfo(m_userWordList).path());
    QByteArray bytes = readAll(m_userWordList);
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += '\n';
    return saveFileAtomically(m_userWordList, bytes + word.trimmed().toUtf8() + '\n');
}

void Speller::ignoreWord(const QString& word)
{
    const std::lock_guard lock(m_lock);
    m_ignored.insert(word);
    ++m_generation;
}

// Tries the trimmed word as typed, then in lower case, stopping at the first form that yields
// entries: "Dog" with no entry falls back to "dog". A null definition is taken as empty.
std::vector<ThesaurusMeaning> Speller::meanings(const QString& word) const
{
    const std::lock_guard lock(m_lock);
    std::vector<ThesaurusMeaning> result;
    if (!m_engine || !m_engine->thesaurus || word.trimmed().isEmpty())
        return result;
    MyThes& thesaurus = *m_engine->thesaurus;
    const DictionaryText& text = *m_engine->thesaurusText;
    for (const QString& form : {word.trimmed(), word.trimmed().toLower()}) {
        std::string encoded = text.encode(form);
        mentry* entries = nullptr;
        // A form the thesaurus encoding cannot hold encodes to empty and is looked up as having no
        // entries.
        const int count = encoded.empty() ? 0 : thesaurus.Lookup(encoded.data(), int(encoded.size()), &entries);
        for (int i = 0; i < count; ++i) {
            ThesaurusMeaning meaning;
            meaning.meaning = text.decode(entries[i].defn ? entries[i].defn : "");
            for (int s = 0; s < entries[i].count; ++s)
                meaning.synonyms.push_back(text.decode(entries[i].psyns[s]));
            result.push_back(meaning);
        }
        // Entries are released through MyThes after each lookup, before the next form is tried.
        if (entries)
            thesaurus.CleanUpAfterLookup(&entries, count);
        if (!result.empty())
            break;
    }
    return result;
}

} // namespace platform
