/*
 * Implements the multiple-choice answer codes, the right-answer display and the automatic pool
 * that the header declares. BuildAutoMCPool copies the question and answer content of every
 * standard pair into a private two-column table, and records a cell pointer and a shortened
 * category for each entry. PickAutoMCChoices then points option cells 2 to 6 of CurrentPair at
 * those pool cells, drawing from the current pair's category first. ShowMCAnswer writes the right
 * answer into a work cell, reading option cells while the question side is loaded and loading the
 * answer side back afterwards. All state lives in one function-local static pool reached through
 * instance().
 */
#include "deck/MultipleChoice.h"

#include "deck/DeckLoad.h"
#include "deck/DeckSession.h"
#include "deck/Random.h"
#include "deck/Warnings.h"

#include <bit>

namespace {

// Six choices fit in the low six bits of a choice mask. Codes "1" to "6" name single choices, and
// any larger number is a sum code.
constexpr int MaxChoices = 6;
// Categories are cut to this length both when stored in the pool and when the current pair's
// category is compared, so names sharing their first 23 characters count as one category.
constexpr int CategorySlotLength = 23;

// The single pool, made on first use. FreeAutoMCPool replaces it with a default-constructed one,
// which destroys the pool document and the table inside it.
TAutoMCPool& instance()
{
    static TAutoMCPool pool;
    return pool;
}

// ---- Rich content ----

void appendContent(const rvf::Document& source, rvf::Document& destination)
{
    for (const rvf::TCustomRVItemInfo& item : source)
        destination.appendItem(item);
}

// The destination loses its earlier items, and its trailing checkpoint is taken from the source
// along with the items.
void replaceContent(const rvf::Document& source, rvf::Document& destination)
{
    destination.clear();
    appendContent(source, destination);
    destination.TrailingCheckpoint = source.TrailingCheckpoint;
}

// Program texts go into the display in the style "AnswerFontForStrings" names.
class AnswerDisplay {
public:
    // A style index outside the style sheet's text styles falls back to style 0, so a bad setting
    // still yields text in a valid style.
    explicit AnswerDisplay(rvf::Document& cell)
        : m_cell(cell)
    {
        const int style = SetUp().AnswerFontForStrings;
        const auto& styles = cell.styleSheet().TextStyles;
        m_style = style >= 0 && size_t(style) < styles.size() ? style : 0;
    }

    // paragraph starts a new paragraph; sameLine continues the paragraph of the last item
    // appended.
    void paragraph(const QString& text) { add(text, 0); }
    void sameLine(const QString& text) { add(text, rvf::rvioSameAsPrev); }
    // Each break is an empty style-0 text item flagged as a line break. Two of them leave one
    // blank line between a heading and what follows.
    void lineBreaks(int count)
    {
        for (int k = 0; k < count; ++k) {
            rvf::TCustomRVItemInfo item = rvf::TCustomRVItemInfo::makeText(QString(), 0, 0, unicode(0));
            item.setOption(rvf::rvioBR, true);
            m_cell.appendItem(std::move(item));
        }
    }
    // The content goes on where the line breaks before it left off: after
    // "Number 1" and two breaks it stands below one empty line, not two.
    void content(const rvf::Document& source)
    {
        const int first = m_cell.ItemCount();
        appendContent(source, m_cell);
        // There is nothing to merge when the display was empty before or when the source added no
        // items.
        if (first == 0 || first >= m_cell.ItemCount())
            return;
        rvf::TCustomRVItemInfo& item = m_cell.item(first);
        // An item that takes a full line keeps its own paragraph and flags.
        if (item.isFullLine())
            return;
        // The break and page-break flags are cleared and the item is marked as continuing, so it
        // follows on after the breaks instead of opening a new paragraph.
        item.ItemOptions = quint8((item.ItemOptions & ~(rvf::rvioBR | rvf::rvioPageBreakBefore)) | rvf::rvioSameAsPrev);
        // Its first paragraph becomes part of the heading's, in that paragraph's style.
        const int paraNo = m_cell.item(first - 1).ParaNo;
        for (int i = first; i < m_cell.ItemCount() && m_cell.item(i).continuesParagraph(); ++i)
            m_cell.item(i).ParaNo = paraNo;
    }

private:
    bool unicode(int style) const { return m_cell.styleSheet().TextStyles[size_t(style)].Unicode; }
    void add(const QString& text, quint8 options)
    {
        rvf::TCustomRVItemInfo item = rvf::TCustomRVItemInfo::makeText(text, m_style, 0, unicode(m_style));
        item.ItemOptions |= options;
        m_cell.appendItem(std::move(item));
    }

    rvf::Document& m_cell;
    int m_style = 0;
};

// ---- The pool ----

bool isStandardPair(const rvf::TRVTableItemInfo& table, int row)
{
    // A pair counts as standard when its first multiple-choice cell is empty and its question-type
    // text does not start with 'F'.
    return !table.Cell(row, pcMC1).hasText() && !table.cellText(row, pcQType).startsWith(u'F');
}

void allocatePool(TAutoMCPool& pool)
{
    const TDeckSession& deck = Deck();
    // Entries count from 1, so the arrays need at least PairCount + 1 slots even when
    // PairArraySize is smaller. Slot 0 stays null.
    const auto size = size_t(std::max(deck.PairArraySize, deck.PairCount + 1));
    pool.AutoMCPoolSize = 0;
    pool.AutoMCQuestionCells.assign(size, nullptr);
    pool.AutoMCAnswerCells.assign(size, nullptr);
    pool.AutoMCCategories.assign(size, QString());
    pool.AutoMCCandidates.clear();
    pool.PoolDocument = std::make_unique<rvf::Document>(DeckDocuments().RVStyleQ);
    auto table = std::make_unique<rvf::TRVTableItemInfo>(deck.PairCount + 1, 2, *pool.PoolDocument);
    table->Color = rvf::clNone;
    table->BestWidth = 500;
    table->BorderWidth = 1;
    table->CellBorderWidth = 1;
    for (int row = 0; row <= deck.PairCount; ++row) {
        table->clearCell(row, 0);
        table->clearCell(row, 1);
    }
    // The raw pointer is taken before the table's ownership passes into the document item. The
    // table object itself does not move, so the pointer stays valid until PoolDocument is reset.
    pool.PoolTable = table.get();
    pool.PoolDocument->appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(table), 0));
}

void warnOfDelay()
{
    // Decks of up to 200 pairs load without the warning.
    if (Deck().PairCount <= AutoMCWarningPairCount)
        return;
    ShowWarning(wpAutoMultipleChoice, QStringLiteral("Automatic Multiple Choice From Standard Pairs"),
        QStringLiteral("When using the Automatic Multiple Choice from Standard Pairs mode with study files larger than about "
                       "200 pairs, a noticeable delay in load times will be encountered - increasing as the file becomes "
                       "larger. You may wish to consider using Automatic Fill-in-the-blank from Standard Pairs for these "
                       "larger study files. "));
}

// ---- Drawing wrong choices ----

class ChoiceDraw {
public:
    // Wrong choices come from question cells when AutoMCOffersQuestions holds, and from answer
    // cells otherwise. The right answer's text is read once from option cell 1 (empty if that cell
    // is unset). Clearing the candidates here makes them describe this draw only.
    ChoiceDraw(TAutoMCPool& pool, TCurrentPair& pair)
        : m_pool(pool)
        , m_pair(pair)
        , m_offered(AutoMCOffersQuestions() ? pool.AutoMCQuestionCells : pool.AutoMCAnswerCells)
        , m_rightText(pair.OptionCells[0] ? pair.OptionCells[0]->plainText() : QString())
    {
        m_pool.AutoMCCandidates.clear();
    }

    // Full once five wrong choices, slots 2 to 6, are filled.
    bool full() const { return m_filled == MaxChoices - 1; }
    int choiceCount() const { return m_filled + 1; }

    // Draws from the list without repetition until every slot is filled or
    // the list is used up.
    void drawFrom(std::vector<int> list)
    {
        while (!full() && !list.empty()) {
            // The picked entry is overwritten by the last one and the list shrinks, so each entry
            // is tried at most once per call and removal costs O(1).
            const auto index = size_t(RandomBelow(int(list.size()), 1));
            const int entry = list[index];
            list[index] = list.back();
            list.pop_back();
            accept(entry);
        }
    }

private:
    void accept(int entry)
    {
        rvf::TRVTableCellData* cell = m_offered[size_t(entry)];
        const QString text = cell->plainText();
        // A candidate whose plain text equals the right answer, or equals a choice already taken,
        // is skipped without using a slot. A pool entry with the right answer's text is therefore
        // never offered as a wrong choice.
        if (text == m_rightText || m_chosenTexts.contains(text))
            return;
        m_chosenTexts.append(text);
        ++m_filled;
        // m_filled is already incremented, so the first accepted entry goes to option cell index
        // 1, which is choice 2.
        m_pair.OptionCells[size_t(m_filled)] = cell;
        m_pool.AutoMCCandidates.push_back(entry);
    }

    TAutoMCPool& m_pool;
    TCurrentPair& m_pair;
    const std::vector<rvf::TRVTableCellData*>& m_offered;
    QString m_rightText;
    QStringList m_chosenTexts;
    int m_filled = 0;
};

std::vector<int> wholePool(const TAutoMCPool& pool)
{
    // Entries 1 to AutoMCPoolSize. An empty pool gives an empty list.
    std::vector<int> list(size_t(pool.AutoMCPoolSize));
    for (int entry = 1; entry <= pool.AutoMCPoolSize; ++entry)
        list[size_t(entry - 1)] = entry;
    return list;
}

std::vector<int> entriesOfCategory(const TAutoMCPool& pool, const QString& category)
{
    std::vector<int> list;
    for (int entry = 1; entry <= pool.AutoMCPoolSize; ++entry)
        if (pool.AutoMCCategories[size_t(entry)] == category)
            list.push_back(entry);
    return list;
}

// ---- The right answer ----

int answerCodeNumber(QStringView code)
{
    // Any text that is not a whole integer, "N" or an empty code included, reads as 0.
    bool ok = false;
    const int number = code.toInt(&ok);
    return ok ? number : 0;
}

void showChoices(AnswerDisplay& display, unsigned choices)
{
    const TCurrentPair& pair = DeckDocuments().CurrentPair;
    const TAutoMCPool& pool = instance();
    bool first = true;
    // Example: choices 0b101 give "Number 1", two breaks, option cell 0's content and two breaks,
    // then " and Number 3" continuing after those breaks, followed by option cell 2's content.
    for (int choice = 1; choice <= MaxChoices; ++choice) {
        if (!(choices & (1u << (choice - 1))))
            continue;
        // The heading shows the position the question window displayed the choice at, not the
        // choice's slot.
        const QString heading = QString::number(pool.MCAnswerNumbers[size_t(choice)]);
        if (first)
            display.paragraph(QStringLiteral("Number ") + heading);
        else
            display.sameLine(QStringLiteral(" and Number ") + heading);
        first = false;
        display.lineBreaks(2);
        display.content(*pair.OptionCells[size_t(choice - 1)]);
        display.lineBreaks(2);
    }
}

} // namespace

QString MCChoiceCode(unsigned chosen, int visibleCount)
{
    // Example: visibleCount 4 gives mask 0b1111. Chosen 0b0100 yields "3", 0b0101 yields "50", and
    // 0b1111 yields "A". Counts above 6 are capped at 6.
    const unsigned visible = visibleCount <= 0 ? 0u : (1u << std::min(visibleCount, MaxChoices)) - 1u;
    chosen &= visible;
    if (chosen == 0)
        return QStringLiteral("N");
    // This is tested before the single-bit case, so with one visible choice that is chosen the
    // code is "A", not "1".
    if (chosen == visible)
        return QStringLiteral("A");
    if (std::has_single_bit(chosen))
        return QString::number(std::countr_zero(chosen) + 1);
    return QString::number(10 * chosen);
}

unsigned MCCodeChoices(QStringView code, int choiceCount)
{
    const unsigned all = choiceCount <= 0 ? 0u : (1u << std::min(choiceCount, MaxChoices)) - 1u;
    if (code == u"A")
        return all;
    const int number = answerCodeNumber(code);
    if (number >= 1 && number <= MaxChoices)
        return 1u << (number - 1);
    // A sum code is divided back by ten: "50" gives 5, which is choices 1 and 3. The result is
    // masked to six bits, not to choiceCount. Zero, negative numbers and "N" give no choices.
    return number > MaxChoices ? unsigned(number / 10) & ((1u << MaxChoices) - 1u) : 0u;
}

TAutoMCPool& AutoMCPool()
{
    return instance();
}

void FreeAutoMCPool()
{
    instance() = TAutoMCPool{};
}

bool AutoMCOffersQuestions()
{
    // Either answer-first setting being nonzero makes question texts the offered choices.
    return SetUp().AnsFirst != 0 || SetUp().RandAnsFirst != 0;
}

void BuildAutoMCPool()
{
    TAutoMCPool& pool = instance();
    // The pool is emptied and reallocated, and the warning given, before the deck table is
    // checked. A missing or narrow table therefore leaves an empty pool.
    allocatePool(pool);
    warnOfDelay();
    const rvf::TRVTableItemInfo* deckTable = DeckDocuments().DeckTable;
    if (!deckTable || deckTable->ColCount() <= pcAText)
        return;
    // Rows past the table's end or past PairCount are not read.
    const int pairCount = std::min(Deck().PairCount, deckTable->RowCount());
    rvf::TRVTableItemInfo& poolTable = *pool.PoolTable;
    for (int row = 0; row < pairCount; ++row) {
        if (!isStandardPair(*deckTable, row))
            continue;
        // Entry numbers count only standard pairs, so entry k stops matching pair k once a pair is
        // skipped. The pool table's PairCount + 1 rows leave room for every pair.
        const int entry = ++pool.AutoMCPoolSize;
        rvf::TRVTableCellData& question = poolTable.Cell(entry, 0);
        rvf::TRVTableCellData& answer = poolTable.Cell(entry, 1);
        replaceContent(deckTable->Cell(row, pcQText), question);
        replaceContent(deckTable->Cell(row, pcAText), answer);
        pool.AutoMCQuestionCells[size_t(entry)] = &question;
        pool.AutoMCAnswerCells[size_t(entry)] = &answer;
        pool.AutoMCCategories[size_t(entry)] = deckTable->cellText(row, pcQCategory).left(CategorySlotLength);
    }
}

int PickAutoMCChoices()
{
    TAutoMCPool& pool = instance();
    TCurrentPair& pair = DeckDocuments().CurrentPair;
    ChoiceDraw draw(pool, pair);
    // Cut the same way as the stored categories, so that the two compare equal.
    const QString category = pair.Category.left(CategorySlotLength);
    std::vector<int> sameCategory;
    if (!category.isEmpty())
        sameCategory = entriesOfCategory(pool, category);
    // The category is used alone only when it has at least two entries, since one of them may be
    // the current pair itself. Otherwise the whole pool fills every slot.
    if (sameCategory.size() >= 2)
        draw.drawFrom(std::move(sameCategory));
    // Entries drawn from the category may come again here; those already
    // chosen are then refused for their text.
    draw.drawFrom(wholePool(pool));
    // This is fewer than six when the pool lacks enough distinct texts.
    return draw.choiceCount();
}

rvf::TRVTableCellData* ShowMCAnswer(int pairNo)
{
    TDeckDocuments& docs = DeckDocuments();
    rvf::TRVTableCellData* cell = docs.WorkCells[MCAnswerWorkCell];
    // Without the work cell nothing is written and null is returned.
    if (!cell)
        return nullptr;
    cell->clear();
    AnswerDisplay display(*cell);
    const QString code = docs.CurrentPair.AnswerCode;
    // "A" and "N" need no option cells, so the pair's sides are not reloaded for them.
    if (code == u"A") {
        display.paragraph(QStringLiteral("All Of The Above"));
        return cell;
    }
    if (code == u"N") {
        display.paragraph(QStringLiteral("None Of The Above"));
        return cell;
    }
    const rvf::TRVTableItemInfo* deckTable = docs.DeckTable;
    // A pairNo below 1 is read as pair 1.
    const int row = std::max(pairNo, 1) - 1;
    // Automatic display applies only to a row whose first multiple-choice cell is empty. A pair
    // with its own choices uses its answer code even while automatic mode is on.
    const bool automatic = Deck().AutoMCActive == 1 && deckTable && row < deckTable->RowCount() && deckTable->ColCount() > pcAText
        && !deckTable->Cell(row, pcMC1).hasText();
    const int number = automatic ? 1 : answerCodeNumber(code);
    // Option cells are read with the question side loaded. The answer side is loaded back at the
    // end, as the caller expects.
    LoadPairSide(u'Q', pairNo);
    if (automatic) {
        display.paragraph(QStringLiteral("Number ") + QString::number(instance().MCAnswerNumbers[1]));
        display.lineBreaks(2);
        // In automatic mode the right answer is always choice 1, shown from the deck table's own
        // cell rather than from the pool copy.
        display.content(deckTable->Cell(row, AutoMCOffersQuestions() ? pcQText : pcAText));
    } else if (number >= 1 && number <= MaxChoices) {
        display.paragraph(QStringLiteral("Number ") + QString::number(instance().MCAnswerNumbers[size_t(number)]));
        display.lineBreaks(2);
        display.content(*docs.CurrentPair.OptionCells[size_t(number - 1)]);
    } else {
        // Codes above 6 are sum codes: "50" shows choices 1 and 3 under one heading line.
        showChoices(display, MCCodeChoices(code, MaxChoices));
    }
    LoadPairSide(u'A', pairNo);
    return cell;
}
