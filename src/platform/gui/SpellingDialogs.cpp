/*
 * Builds the spell checker's three dialogs and registers how QtPrompt shows each one. The spelling
 * dialog offers the choices for one word and records an answer code along with the replacement
 * text. The thesaurus dialog looks words up through a function passed in, and shows meanings with
 * the synonyms of the chosen meaning. The options dialog edits a map of settings.
 * RegisterSpellingDialogs reads each dialog's inputs from the request's args and returns a
 * DialogResult.
 */
#include "platform/gui/SpellingDialogs.h"

#include "platform/SpellingPrompts.h"
#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace platform {

using namespace spelling;

QString SynonymText(const QString& entry)
{
    // Strips one trailing parenthesised note: "big (informal)" gives "big", and "a (b) (c)" gives
    // "a (b)". Nested parentheses are not matched.
    static const QRegularExpression annotation(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    return QString(entry).remove(annotation).trimmed();
}

namespace {

QLabel* BuddyLabel(const QString& caption, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    // The buddy lets the "&" mnemonic in the caption move focus to that widget.
    label->setBuddy(buddy);
    return label;
}

} // namespace

// In repeated mode the Change button reads "Delete", and only the word, Ignore, Delete and Cancel
// stay visible.
TSpellingDialog::TSpellingDialog(const QString& word, const QStringList& suggestions, bool repeated, QWidget* parent)
    : QDialog(parent)
    , EWord(new QLineEdit(word, this))
    , EChangeTo(new QLineEdit(this))
    , LSuggestions(new QListWidget(this))
    , BIgnore(new QPushButton(QStringLiteral("&Ignore"), this))
    , BIgnoreAll(new QPushButton(QStringLiteral("I&gnore All"), this))
    , BChange(new QPushButton(repeated ? QStringLiteral("&Delete") : QStringLiteral("&Change"), this))
    , BChangeAll(new QPushButton(QStringLiteral("Change A&ll"), this))
    , BAdd(new QPushButton(QStringLiteral("&Add"), this))
    , BCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Spelling"));
    EWord->setReadOnly(true);
    LSuggestions->addItems(suggestions);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(repeated ? QStringLiteral("Repeated word:") : QStringLiteral("Not in dictionary:"), this), 0, 0);
    fields->addWidget(EWord, 0, 1);
    QLabel* changeLabel = BuddyLabel(QStringLiteral("C&hange to:"), EChangeTo, this);
    fields->addWidget(changeLabel, 1, 0);
    fields->addWidget(EChangeTo, 1, 1);
    QLabel* suggestionsLabel = BuddyLabel(QStringLiteral("&Suggestions:"), LSuggestions, this);
    fields->addWidget(suggestionsLabel, 2, 0, Qt::AlignTop);
    fields->addWidget(LSuggestions, 2, 1);
    // The word stays level with the first button when the list below it is hidden.
    fields->setRowStretch(repeated ? 3 : 2, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {BIgnore, BIgnoreAll, BChange, BChangeAll, BAdd, BCancel})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);

    // A repeated word can only stay or go.
    for (QWidget* widget :
        std::initializer_list<QWidget*>{changeLabel, EChangeTo, suggestionsLabel, LSuggestions, BIgnoreAll, BChangeAll, BAdd})
        widget->setVisible(!repeated);
    // Choosing a suggestion copies it into the Change to field, so selecting row 0 below fills the
    // field with the first suggestion.
    connect(LSuggestions, &QListWidget::currentTextChanged, EChangeTo, &QLineEdit::setText);
    // Double-clicking a suggestion acts as Change.
    connect(LSuggestions, &QListWidget::itemDoubleClicked, this, [this] { Choose(saChange); });
    connect(BIgnore, &QPushButton::clicked, this, [this] { Choose(saIgnore); });
    connect(BIgnoreAll, &QPushButton::clicked, this, [this] { Choose(saIgnoreAll); });
    connect(BChange, &QPushButton::clicked, this, [this] { Choose(saChange); });
    connect(BChangeAll, &QPushButton::clicked, this, [this] { Choose(saChangeAll); });
    connect(BAdd, &QPushButton::clicked, this, [this] { Choose(saAdd); });
    connect(BCancel, &QPushButton::clicked, this, [this] { Choose(saCancel); });
    if (!suggestions.isEmpty())
        LSuggestions->setCurrentRow(0);
    (repeated || !suggestions.isEmpty() ? BChange : BIgnore)->setDefault(true);
    (repeated ? static_cast<QWidget*>(BChange) : EChangeTo)->setFocus();
    // Escape or the close box calls reject without Choose, so the answer stays saCancel with no
    // Replacement value.
    m_answer.code = saCancel;
}

void TSpellingDialog::Choose(int answer)
{
    m_answer.code = answer;
    // Replacement is always set, and is empty in repeated mode. Delete therefore answers saChange
    // with an empty replacement.
    m_answer.values.insert(QStringLiteral("Replacement"), EChangeTo->isHidden() ? QString() : EChangeTo->text());
    if (answer == saCancel)
        reject();
    else
        accept();
}

TThesaurusDialog::TThesaurusDialog(const QString& word, Lookup lookup, QWidget* parent)
    : QDialog(parent)
    , ELookedUp(new QLineEdit(word, this))
    , BLookUp(new QPushButton(QStringLiteral("&Look Up"), this))
    , LMeanings(new QListWidget(this))
    , LSynonyms(new QListWidget(this))
    , EReplaceWith(new QLineEdit(this))
    , BReplace(new QPushButton(QStringLiteral("&Replace"), this))
    , BCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_lookup(std::move(lookup))
{
    setWindowTitle(QStringLiteral("Thesaurus"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(BuddyLabel(QStringLiteral("Looked &up:"), ELookedUp, this), 0, 0);
    layout->addWidget(ELookedUp, 0, 1);
    layout->addWidget(BLookUp, 0, 2);
    layout->addWidget(BuddyLabel(QStringLiteral("&Meanings:"), LMeanings, this), 1, 0, 1, 2);
    layout->addWidget(BuddyLabel(QStringLiteral("&Synonyms:"), LSynonyms, this), 1, 2);
    layout->addWidget(LMeanings, 2, 0, 1, 2);
    layout->addWidget(LSynonyms, 2, 2);
    layout->addWidget(BuddyLabel(QStringLiteral("Replace &with:"), EReplaceWith, this), 3, 0);
    layout->addWidget(EReplaceWith, 3, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BReplace);
    buttons->addWidget(BCancel);
    layout->addLayout(buttons, 4, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    BReplace->setDefault(true);
    // Replace stays disabled until the field holds non-blank text, and the textChanged handler
    // keeps it that way.
    BReplace->setEnabled(false);
    connect(EReplaceWith, &QLineEdit::textChanged, this,
        [this](const QString& text) { BReplace->setEnabled(!text.trimmed().isEmpty()); });

    // A look-up runs from the button and from Enter in the field.
    connect(BLookUp, &QPushButton::clicked, this, &TThesaurusDialog::LookUp);
    connect(ELookedUp, &QLineEdit::returnPressed, this, &TThesaurusDialog::LookUp);
    connect(LMeanings, &QListWidget::currentRowChanged, this, &TThesaurusDialog::ShowMeaning);
    connect(LSynonyms, &QListWidget::currentTextChanged, this,
        [this](const QString& text) { EReplaceWith->setText(SynonymText(text)); });
    // A synonym double-clicked is looked up in its turn.
    connect(LSynonyms, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        ELookedUp->setText(SynonymText(item->text()));
        LookUp();
    });
    connect(BReplace, &QPushButton::clicked, this, &QDialog::accept);
    connect(BCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The first look-up runs here, filling the lists and the field for the word passed in.
    LookUp();
    EReplaceWith->setFocus();
}

void TThesaurusDialog::LookUp()
{
    // With no lookup function, every word has no meanings. The text is trimmed before it is looked
    // up.
    m_meanings = m_lookup ? m_lookup(ELookedUp->text().trimmed()) : std::vector<ThesaurusMeaning>();
    LMeanings->clear();
    LSynonyms->clear();
    // Clearing the field also disables Replace until a synonym fills it again.
    EReplaceWith->clear();
    for (const ThesaurusMeaning& meaning : m_meanings)
        LMeanings->addItem(meaning.meaning);
    if (m_meanings.empty()) {
        LMeanings->addItem(QStringLiteral("(no meanings found)"));
        // The placeholder cannot be selected. Since m_meanings is empty, ShowMeaning would return
        // early for it anyway.
        LMeanings->item(0)->setFlags(Qt::NoItemFlags);
        return;
    }
    // This fires currentRowChanged, so ShowMeaning(0) selects the first synonym and its text,
    // stripped of any note, fills Replace with.
    LMeanings->setCurrentRow(0);
}

void TThesaurusDialog::ShowMeaning(int row)
{
    LSynonyms->clear();
    // Row -1 comes from clearing the list, and a row at or past the end of m_meanings comes from
    // the placeholder.
    if (row < 0 || size_t(row) >= m_meanings.size())
        return;
    LSynonyms->addItems(m_meanings[size_t(row)].synonyms);
    if (LSynonyms->count() > 0)
        LSynonyms->setCurrentRow(0);
}

TSpellerOptionsDialog::TSpellerOptionsDialog(const QStringList& languages, const QVariantMap& values, QWidget* parent)
    : QDialog(parent)
    , CBLanguage(new QComboBox(this))
    , CBLiveSpelling(new QCheckBox(QStringLiteral("Check spelling as you &type"), this))
    , CBLiveCorrect(new QCheckBox(QStringLiteral("&Correct known typos as you type"), this))
    , CBSkipInternet(new QCheckBox(QStringLiteral("Skip &internet and e-mail addresses"), this))
    , CBSkipAbbreviations(new QCheckBox(QStringLiteral("Skip a&bbreviations (words in capitals)"), this))
    , CBReportRepeated(new QCheckBox(QStringLiteral("Report &repeated words"), this))
{
    setWindowTitle(QStringLiteral("Spell Checker Options"));
    for (const QString& language : languages)
        CBLanguage->addItem(languageDisplayName(language) + QStringLiteral(" - ") + language, language);
    if (languages.isEmpty())
        CBLanguage->addItem(QStringLiteral("(no dictionary installed)"), QString());
    CBLanguage->setEnabled(!languages.isEmpty());
    const int current = CBLanguage->findData(values.value(QStringLiteral("Language")).toString());
    // An unknown or missing language gives -1 from findData, so the first entry is chosen.
    CBLanguage->setCurrentIndex(std::max(current, 0));
    const std::pair<QCheckBox*, const char*> flags[] = {{CBLiveSpelling, "LiveSpelling"}, {CBLiveCorrect, "LiveCorrect"},
        {CBSkipInternet, "SkipInternet"}, {CBSkipAbbreviations, "SkipAbbreviations"}, {CBReportRepeated, "ReportRepeated"}};
    auto* layout = new QVBoxLayout(this);
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(BuddyLabel(QStringLiteral("&Language:"), CBLanguage, this));
    languageRow->addWidget(CBLanguage, 1);
    layout->addLayout(languageRow);
    for (const auto& [box, name] : flags) {
        // A setting absent from values starts out checked.
        box->setChecked(values.value(QLatin1String(name), true).toBool());
        layout->addWidget(box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addStretch();
    layout->addWidget(buttons);
    CBLanguage->setFocus();
}

QVariantMap TSpellerOptionsDialog::Values() const
{
    // The keys match those the constructor reads, so the result can be passed back in as values.
    return {
        {QStringLiteral("Language"), CBLanguage->currentData().toString()},
        {QStringLiteral("LiveSpelling"), CBLiveSpelling->isChecked()},
        {QStringLiteral("LiveCorrect"), CBLiveCorrect->isChecked()},
        {QStringLiteral("SkipInternet"), CBSkipInternet->isChecked()},
        {QStringLiteral("SkipAbbreviations"), CBSkipAbbreviations->isChecked()},
        {QStringLiteral("ReportRepeated"), CBReportRepeated->isChecked()},
    };
}

void RegisterSpellingDialogs(QtPrompt& prompt, TThesaurusDialog::Lookup lookup)
{
    // The answer is returned however the dialog closed, and is saCancel for Escape or the close
    // box.
    prompt.registerDialog(SpellingDialog, [](const DialogRequest& request, QWidget* parent) {
        TSpellingDialog dialog(request.args.value(QStringLiteral("Word")).toString(),
            request.args.value(QStringLiteral("Suggestions")).toStringList(),
            request.args.value(QStringLiteral("Repeated")).toBool(), parent);
        ExecDialog(dialog, parent);
        return dialog.Answer();
    });
    // The lookup is copied into the closure and shared by every thesaurus dialog shown.
    prompt.registerDialog(ThesaurusDialog, [lookup](const DialogRequest& request, QWidget* parent) {
        TThesaurusDialog dialog(request.args.value(QStringLiteral("Word")).toString(), lookup, parent);
        const bool ok = ExecDialog(dialog, parent) == QDialog::Accepted;
        // The field's text is returned even on Cancel, but the code is then 0.
        return DialogResult{ok ? DialogOK : 0, {{QStringLiteral("Replacement"), dialog.EReplaceWith->text()}}};
    });
    prompt.registerDialog(ConfigurationDialog, [](const DialogRequest& request, QWidget* parent) {
        // The whole args map serves as the starting values. Language and the checkbox settings are
        // read from it.
        TSpellerOptionsDialog dialog(request.args.value(QStringLiteral("Languages")).toStringList(), request.args, parent);
        const bool ok = ExecDialog(dialog, parent) == QDialog::Accepted;
        // A cancelled options dialog returns an empty map.
        return DialogResult{ok ? DialogOK : 0, ok ? dialog.Values() : QVariantMap()};
    });
}

} // namespace platform
