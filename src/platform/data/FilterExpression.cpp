/*
 * Parses a dataset filter string into a tree of Node and evaluates it against rows. The
 * recursive-descent Parser reads tokens one ahead, giving NOT precedence over AND and AND over OR,
 * with left association and parentheses. Each comparison pairs exactly one field with one literal
 * or NULL. The field is resolved to a column index and type at parse time, and the literal is
 * pre-converted to a number or kept as text. Matches walks the tree over a row of stored values.
 * SettleKeys can later rewrite provisional integer keys held in literals.
 */
#include "platform/data/FilterExpression.h"
#include "platform/data/BatchWriter.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Dataset.h"
#include "platform/data/FieldValue.h"

#include <cmath>

using namespace fieldvalue;

// And, Or and Not use left (and right for And and Or) as children, while Compare uses only the
// fields below. The parser always places the field on the left of the operator.
struct FilterExpression::Node {
    enum Type { And, Or, Not, Compare } type = Compare;
    std::unique_ptr<Node> left, right;
    // Compare
    enum Op { Eq, Ne, Lt, Le, Gt, Ge } op = Eq;
    // Index into the row vector, taken from the dataset field found at parse time.
    int column = -1;
    TFieldType fieldType = ftUnknown;
    // Set for comparisons against the NULL keyword, where only = and <> can be true.
    bool literalNull = false;
    // Holds the literal as a number for date fields, or for number fields when it parses. For
    // dates it is the day value.
    double number = 0;
    // Holds the original literal text, used when numeric is false.
    QString text;
    bool numeric = false;  // the literal compares as a number (number and date fields)
};

namespace {

// Name covers plain names, bracketed names and the NULL keyword. String holds the unquoted text.
struct Token {
    enum Kind { End, Name, Number, String, Op, LParen, RParen } kind = End;
    QString text;
};

class Parser {
public:
    // Primes the first token, so tok is always the current unconsumed token. s is a reference, so
    // the text must outlive the parser.
    Parser(const QString& text, Dataset& ds) : s(text), ds(ds) { next(); }

    std::unique_ptr<FilterExpression::Node> parse()
    {
        auto n = parseOr();
        // Fails if anything follows a complete expression, e.g. a stray ")".
        if (tok.kind != Token::End) fail(QStringLiteral("unexpected \"%1\"").arg(tok.text));
        return n;
    }

private:
    [[noreturn]] void fail(const QString& what)
    {
        throw EDatabaseError(QStringLiteral("Invalid filter \"%1\": %2").arg(s, what));
    }

    bool isKeyword(const char* kw) const
    {
        // A bracketed name is never a keyword, so [AND] or [NULL] names a field.
        return tok.kind == Token::Name && !bracketed && tok.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }

    void next()
    {
        // Reset for every token, so only the current token can be marked as bracketed.
        bracketed = false;
        while (pos < s.size() && s[pos].isSpace()) ++pos;
        if (pos >= s.size()) { tok = {Token::End, QString()}; return; }
        const QChar c = s[pos];
        if (c == u'(') { ++pos; tok = {Token::LParen, QStringLiteral("(")}; return; }
        if (c == u')') { ++pos; tok = {Token::RParen, QStringLiteral(")")}; return; }
        if (c == u'[') {
            const qsizetype end = s.indexOf(u']', pos);
            if (end < 0) fail(QStringLiteral("missing \"]\""));
            // Everything up to the first ']' is the trimmed name. A ']' cannot appear inside it.
            tok = {Token::Name, s.mid(pos + 1, end - pos - 1).trimmed()};
            pos = end + 1;
            bracketed = true;
            return;
        }
        // Either quote opens a string, and only the same quote closes it. Doubling it inside gives
        // one quote, e.g. 'it''s' gives it's.
        if (c == u'\'' || c == u'"') {
            QString out;
            qsizetype i = pos + 1;
            for (;;) {
                if (i >= s.size()) fail(QStringLiteral("unterminated text"));
                if (s[i] == c) {
                    if (i + 1 < s.size() && s[i + 1] == c) { out += c; i += 2; continue; }
                    break;
                }
                out += s[i++];
            }
            pos = i + 1;
            tok = {Token::String, out};
            return;
        }
        if (c == u'=' || c == u'<' || c == u'>' || c == u'!') {
            qsizetype i = pos + 1;
            // Takes one optional '=' after any operator character, and '>' after '<', giving =,
            // ==, <, <=, <>, >, >=, ! and !=. Those parseCompare does not know raise there.
            if (i < s.size() && (s[i] == u'=' || (c == u'<' && s[i] == u'>'))) ++i;
            tok = {Token::Op, s.mid(pos, i - pos)};
            pos = i;
            return;
        }
        // A sign or '.' starts a number only when a digit or '.' follows. The number then runs
        // over digits and dots only, so commas and exponents end it.
        if (c.isDigit() || ((c == u'-' || c == u'+' || c == u'.') && pos + 1 < s.size() && (s[pos + 1].isDigit() || s[pos + 1] == u'.'))) {
            qsizetype i = pos + 1;
            while (i < s.size() && (s[i].isDigit() || s[i] == u'.')) ++i;
            tok = {Token::Number, s.mid(pos, i - pos)};
            pos = i;
            return;
        }
        if (c.isLetter() || c == u'_') {
            qsizetype i = pos + 1;
            while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == u'_')) ++i;
            tok = {Token::Name, s.mid(pos, i - pos)};
            pos = i;
            return;
        }
        fail(QStringLiteral("unexpected \"%1\"").arg(c));
    }

    std::unique_ptr<FilterExpression::Node> parseOr()
    {
        auto left = parseAnd();
        // Each OR folds the tree so far into the left child, which makes a OR b OR c group as (a
        // OR b) OR c.
        while (isKeyword("OR")) {
            next();
            auto n = std::make_unique<FilterExpression::Node>();
            n->type = FilterExpression::Node::Or;
            n->left = std::move(left);
            n->right = parseAnd();
            left = std::move(n);
        }
        return left;
    }

    std::unique_ptr<FilterExpression::Node> parseAnd()
    {
        auto left = parseUnary();
        while (isKeyword("AND")) {
            next();
            auto n = std::make_unique<FilterExpression::Node>();
            n->type = FilterExpression::Node::And;
            n->left = std::move(left);
            n->right = parseUnary();
            left = std::move(n);
        }
        return left;
    }

    std::unique_ptr<FilterExpression::Node> parseUnary()
    {
        if (isKeyword("NOT")) {
            next();
            auto n = std::make_unique<FilterExpression::Node>();
            n->type = FilterExpression::Node::Not;
            // Recursion lets NOT stack, as in NOT NOT x.
            n->left = parseUnary();
            return n;
        }
        if (tok.kind == Token::LParen) {
            next();
            auto n = parseOr();
            if (tok.kind != Token::RParen) fail(QStringLiteral("missing \")\""));
            next();
            return n;
        }
        return parseCompare();
    }

    std::unique_ptr<FilterExpression::Node> parseCompare()
    {
        auto n = std::make_unique<FilterExpression::Node>();
        Token lhs = tok;
        // The NULL keyword never counts as a field, so a comparison needs exactly one non-NULL
        // name.
        bool lhsField = lhs.kind == Token::Name && !(isKeyword("NULL"));
        next();
        if (tok.kind != Token::Op) fail(QStringLiteral("a comparison operator is missing"));
        const QString op = tok.text;
        next();
        Token rhs = tok;
        const bool rhsNull = isKeyword("NULL");
        bool rhsField = rhs.kind == Token::Name && !rhsNull;
        next();
        // Rejects field-to-field comparisons, value-to-value comparisons, and NULL compared with
        // NULL.
        if (lhsField == rhsField) fail(QStringLiteral("each comparison needs one field and one value"));
        const Token& value = lhsField ? rhs : lhs;
        // Here a Name on the value side can only be the NULL keyword.
        if (value.kind != Token::Number && value.kind != Token::String && value.kind != Token::Name)
            fail(QStringLiteral("a value is missing"));
        bool swapped = false;
        Token lit = rhs;
        bool litNull = rhsNull;
        Token field = lhs;
        if (!lhsField) {
            swapped = true;
            lit = lhs;
            // On the left, a value side that is a Name must be NULL.
            litNull = lhs.kind == Token::Name;  // NULL on the left
            field = rhs;
        }
        using N = FilterExpression::Node;
        // When the literal is on the left, the ordering operators are mirrored so the node reads
        // as field op literal, e.g. 5 < [Qty] becomes Qty > 5.
        if (op == QLatin1String("=")) n->op = N::Eq;
        else if (op == QLatin1String("<>") || op == QLatin1String("!=")) n->op = N::Ne;
        else if (op == QLatin1String("<")) n->op = swapped ? N::Gt : N::Lt;
        else if (op == QLatin1String("<=")) n->op = swapped ? N::Ge : N::Le;
        else if (op == QLatin1String(">")) n->op = swapped ? N::Lt : N::Gt;
        else if (op == QLatin1String(">=")) n->op = swapped ? N::Le : N::Ge;
        else fail(QStringLiteral("unknown operator \"%1\"").arg(op));

        Field* f = ds.FindField(field.text);
        if (!f) fail(QStringLiteral("field \"%1\" not found").arg(field.text));
        n->column = f->Index();
        n->fieldType = f->DataType();
        n->literalNull = litNull;
        if (!litNull) {
            const Kind kind = KindOf(n->fieldType);
            // Number columns, booleans included, accept ',' as the decimal separator. A literal
            // that does not parse, such as 'True', leaves numeric false, and the comparison then
            // runs on text.
            if (kind == kNumber) {
                QString t = lit.text;
                t.replace(u',', u'.');
                bool ok = false;
                n->number = t.toDouble(&ok);
                n->numeric = ok;
                n->text = lit.text;
            } else if (kind == kDate) {
                try {
                    // Date literals are parsed as date text. An Exception from that parse is
                    // rethrown as a filter error naming the literal.
                    n->number = ToDateTime(lit.text, ftString).Value;
                    n->numeric = true;
                } catch (const Exception&) {
                    fail(QStringLiteral("\"%1\" is no date").arg(lit.text));
                }
            } else {
                n->text = lit.text;
            }
        }
        return n;
    }

    const QString& s;
    Dataset& ds;
    qsizetype pos = 0;
    Token tok;
    bool bracketed = false;
};

// Recursively evaluates a node over one row. And and Or short-circuit, so the right side is
// skipped once the result is known.
bool Eval(const FilterExpression::Node& n, const std::vector<QVariant>& row)
{
    using N = FilterExpression::Node;
    switch (n.type) {
    case N::And: return Eval(*n.left, row) && Eval(*n.right, row);
    case N::Or: return Eval(*n.left, row) || Eval(*n.right, row);
    case N::Not: return !Eval(*n.left, row);
    case N::Compare: break;
    }
    const QVariant& v = row[n.column];
    const bool isNull = !v.isValid() || v.isNull();
    // NULL literals answer only = and <>. Every other operator against NULL is false.
    if (n.literalNull) return n.op == N::Eq ? isNull : (n.op == N::Ne ? !isNull : false);
    // A NULL field matches no comparison with a non-NULL literal, <> included.
    if (isNull) return false;
    int cmp;
    if (n.numeric) {
        // Date fields compare by day value, and other number fields by ToFloat of the stored
        // value.
        double a = KindOf(n.fieldType) == kDate ? ToDateTime(v, n.fieldType).Value : ToFloat(v, n.fieldType);
        double b = n.number;
        if (n.fieldType == ftInteger || n.fieldType == ftLargeint) {
            // keys compare in the order the server will give them (platform/data/BatchWriter.h)
            a = BatchWriter::SortKey(a);
            b = BatchWriter::SortKey(b);
        }
        cmp = a < b ? -1 : (a > b ? 1 : 0);
    } else {
        // Otherwise the field is shown as text, as ToString gives it, and compared
        // case-sensitively by UTF-16 code units with the literal.
        cmp = ToString(v, n.fieldType).compare(n.text);
    }
    switch (n.op) {
    case N::Eq: return cmp == 0;
    case N::Ne: return cmp != 0;
    case N::Lt: return cmp < 0;
    case N::Le: return cmp <= 0;
    case N::Gt: return cmp > 0;
    case N::Ge: return cmp >= 0;
    }
    return false;
}

} // namespace

// Parses right away, so an invalid filter or an unknown field raises from the constructor.
FilterExpression::FilterExpression(const QString& text, Dataset& dataset)
{
    Parser p(text, dataset);
    FRoot = p.parse();
}

FilterExpression::~FilterExpression() = default;

// The row must have an entry for every column index resolved at parse time.
bool FilterExpression::Matches(const std::vector<QVariant>& row) const
{
    return Eval(*FRoot, row);
}

// Walks the tree with an explicit stack. Each integer-field literal that is a whole number and a
// provisional key is offered to real. When real returns true, the literal becomes the key it wrote
// out. Literals real declines stay unchanged.
void FilterExpression::SettleKeys(const std::function<bool(qint64, qint64&)>& real)
{
    std::vector<Node*> pending{FRoot.get()};
    while (!pending.empty()) {
        Node* n = pending.back();
        pending.pop_back();
        if (n->left) pending.push_back(n->left.get());
        if (n->right) pending.push_back(n->right.get());
        qint64 key = 0;
        if (n->type != Node::Compare || !n->numeric || (n->fieldType != ftInteger && n->fieldType != ftLargeint) ||
            n->number != std::floor(n->number) || !BatchWriter::IsProvisional(qint64(n->number)) ||
            !real(qint64(n->number), key))
            continue;
        // Later evaluations compare against the real key.
        n->number = double(key);
    }
}
