#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <vector>

// The plain deck source (.qzs): an 8-bit text file of tagged question and
// answer lines. This unit holds the format's rules: which lines count, the
// tags and their escapes, the category of a question line, and the building
// of the lines a save writes.

// The fields of one side of a plain-source pair as parsed.
struct TPlainPairFields {
    QString Name;
    QString Text;
    QString GraphicFile;
    QString MediaFile;
    std::array<QString, 3> Notes;
    std::array<QString, 6> Options;
    QString Code;

    // Every field but Name, which an answer side inherits from its question.
    void clearSide();
};

inline constexpr int PlainNameLength = 20;
inline constexpr int PlainTextLength = 4095;
inline constexpr int PlainFileNameLength = 255;
inline constexpr int PlainFieldLength = 300;
inline constexpr int PlainLineLength = 8400;

// Line kinds: "Q" or "q" (resp. "A" or "a") followed by a digit 1-9; every
// other line (comments start with ";") is ignored.
enum class TPlainLineKind { Other, Question, Answer };
TPlainLineKind PlainLineKind(QByteArrayView line);

// Position of the first "<" or "%" that is not part of a doubled pair, or -1.
// An odd run of three or more "%" is read as escapes around a single one
// whose place is the third from the run's end ("%%%" is a single "%"
// followed by an escaped one).
qsizetype FindSingleTagChar(QStringView text, QChar character);

// Tag values: every run of k "<" or "%" becomes 2k, and back.
QString EscapeTagChars(QStringView value);
QString UnescapeTagChars(QStringView value);

// Text parts: "^", "<" and "%" runs doubled and line breaks written as "^".
// A line break followed by another break or by a "^" gets a lone "%" after
// it, which reads back as nothing, so that every text reads back unchanged.
QString EscapeSourceText(QStringView text);
// Undoes the escapes of one character in a text part: each run of k of them
// becomes k div 2, and for "^" an odd run ends with lineBreak. Returns the
// number of runs replaced.
int UnescapeSourceText(QChar character, QStringView lineBreak, QString& text);
// The three in their reading order ("^", "<", "%"), the result cut to 4095
// characters.
QString UnescapeTextPart(QStringView text);

// A line body split into its tags and its text part. A body is read as tags
// while it starts with a single "<": a tag is "<", three letters, ">" and a
// value that runs to the next single "<" or "%" or to the end of the line; a
// single "%" after a value starts the text part. Values come unescaped, the
// text part as it stands.
struct TPlainTag {
    QChar Letter; // the first letter, in upper case; tags are known by it alone
    QChar Second; // the second letter as written ("FCO": a multiple fill-in)
    QString Value;
};
struct TPlainBody {
    std::vector<TPlainTag> Tags;
    QString Text;
    bool ValueRanToEnd = false; // the last value ended the line: no text part
};
TPlainBody SplitPlainBody(QStringView body);
// The same without copying the text part: fills the tags and returns where
// the text part starts (the body's end when there is none).
qsizetype SplitPlainTags(QStringView body, TPlainBody& into);

// The body of a question or answer line (what follows "Q1=" or "A1=") as a
// save writes it; qType is the question's fill-in mark ("FIB", "FCO" or empty).
QString PlainQuestionBody(const TPlainPairFields& question, QStringView qType);
QString PlainAnswerBody(const TPlainPairFields& answer);

// The raw lines of one pair, as the plain store hands them to the parser.
struct TPlainPairText {
    QByteArrayView Question;
    QByteArrayView Answer;
};

// The plain store: the raw lines of every pair of a plain source while it
// loads. The lines stay in the source's bytes, which the store keeps; a pair
// is two views into them. The small store keeps at most 2200 characters of a
// pair (question line, the four-character split, answer line), the large one
// all of it; the loader refuses a pair that reaches its limit before storing it.
class TAbstractQZSDataObj {
public:
    TAbstractQZSDataObj(int count, QByteArray source);
    virtual ~TAbstractQZSDataObj() = default;
    TAbstractQZSDataObj(const TAbstractQZSDataObj&) = delete;
    TAbstractQZSDataObj& operator=(const TAbstractQZSDataObj&) = delete;

    // The views must lie in the source given at creation.
    void Put(int index, QByteArrayView question, QByteArrayView answer);
    TPlainPairText Get(int index) const;
    int Count() const { return int(m_slots.size()); }

protected:
    virtual qsizetype SlotLimit() const = 0;

private:
    QByteArray m_source;
    std::vector<TPlainPairText> m_slots;
};

class TQZSDataObj final : public TAbstractQZSDataObj {
public:
    using TAbstractQZSDataObj::TAbstractQZSDataObj;

protected:
    qsizetype SlotLimit() const override { return 2200; }
};

class TLargeQZSDataObj final : public TAbstractQZSDataObj {
public:
    using TAbstractQZSDataObj::TAbstractQZSDataObj;

protected:
    qsizetype SlotLimit() const override { return 2 * PlainLineLength + 4; }
};
