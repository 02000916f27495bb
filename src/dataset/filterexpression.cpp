// SPDX-License-Identifier: GPL-3.0-or-later

#include "filterexpression.h"

#include "dataset.h"

#include <vector>

namespace tessela {

// position is the 0-based offset into the filter text. The message shows it plus one.
FilterError::FilterError(const QString &message, int position)
    : DataSetError(message)
    , m_position(position)
{}

namespace {

enum class Op { Eq, Ne, Lt, Gt, Le, Ge, IsNull, IsNotNull };

struct Operand
{
    // An operand is either a field read from each record or a literal fixed at parse time, never
    // both.
    int field = -1; // field index, or -1 for a literal
    sql::Value literal;
};

// Numeric comparisons use doubles if either side is a Double, and exact money amounts otherwise.
// Non-numeric comparisons use the node's type, falling back to string comparison.
int compareTyped(const sql::Value &a, const sql::Value &b, bool numeric, FieldType type)
{
    auto three = [](auto x, auto y) {
        return x < y ? -1 : (y < x ? 1 : 0);
    };
    if (numeric) {
        using K = sql::Value::Kind;
        if (a.kind() == K::Double || b.kind() == K::Double)
            return three(a.toDouble(), b.toDouble());
        return three(a.toMoney().raw(), b.toMoney().raw());
    }
    switch (type) {
    case FieldType::Date:
        return three(a.toDate(), b.toDate());
    case FieldType::Time:
        return three(a.toTime(), b.toTime());
    case FieldType::Timestamp:
        return three(a.toDateTime(), b.toDateTime());
    case FieldType::Boolean:
        return three(int(a.toBool()), int(b.toBool()));
    default:
        // The string comparison is reduced to -1, 0 or 1, so callers only need to look at its
        // sign.
        return three(a.toString().compare(b.toString()), 0);
    }
}

} // namespace

// A node is either a logical operator over left and right (Not uses only left) or a single
// comparison of operands a and b.
struct FilterExpression::Node
{
    enum class Kind { And, Or, Not, Compare } kind = Kind::Compare;
    std::unique_ptr<Node> left, right;
    Op op = Op::Eq;
    Operand a, b;
    bool numeric = false;
    FieldType type = FieldType::Text;

    bool eval(const Record &r) const
    {
        switch (kind) {
        case Kind::And:
            // And and Or stop early, so the right side is not evaluated once the left side
            // decides.
            return left->eval(r) && right->eval(r);
        case Kind::Or:
            return left->eval(r) || right->eval(r);
        case Kind::Not:
            return !left->eval(r);
        case Kind::Compare:
            break;
        }
        const sql::Value x = a.field >= 0 ? r.value(a.field) : a.literal;
        // IS NULL and IS NOT NULL never read operand b, which the parser leaves unset.
        if (op == Op::IsNull)
            return x.isNull();
        if (op == Op::IsNotNull)
            return !x.isNull();
        const sql::Value y = b.field >= 0 ? r.value(b.field) : b.literal;
        // Any comparison with a null is false, except <>, which holds when exactly one side is
        // null. So "A <> 5" is true for a null A, and "A = B" is false when both are null.
        if (x.isNull() || y.isNull())
            return op == Op::Ne && x.isNull() != y.isNull();
        const int c = compareTyped(x, y, numeric, type);
        switch (op) {
        case Op::Eq:
            return c == 0;
        case Op::Ne:
            return c != 0;
        case Op::Lt:
            return c < 0;
        case Op::Gt:
            return c > 0;
        case Op::Le:
            return c <= 0;
        case Op::Ge:
            return c >= 0;
        default:
            return false;
        }
    }
};

namespace {

struct Token
{
    // pos is the offset where the token starts, used to place error messages. The End token's text
    // is what messages print when the end of the text is found.
    enum class Type { Ident, String, Number, Op, LParen, RParen, End } type = Type::End;
    QString text;
    int pos = 0;
};

// Parentheses and NOT nest at most this deep: the parser and the filter recurse once a level, and a
// deeper expression (no one writes one) is refused before it can exhaust the stack.
constexpr int MaxNesting = 100;

class Parser
{
public:
    // m_text refers to the caller's string, so a Parser must not outlive the call that made it.
    // The whole text is tokenized up front, so lexical errors are reported before syntax errors.
    Parser(const QString &text, const DataSet &ds)
        : m_text(text)
        , m_ds(ds)
    {
        tokenize();
    }

    std::unique_ptr<FilterExpression::Node> parseAll()
    {
        auto node = parseOr();
        // Anything left after a complete expression is an error, such as a trailing ")" or two
        // comparisons with no AND or OR between them.
        if (peek().type != Token::Type::End)
            fail(QStringLiteral("operador AND/OR ou fim da expressão esperado, encontrado \"%1\"")
                     .arg(peek().text),
                 peek().pos);
        return node;
    }

private:
    using Node = FilterExpression::Node;

    [[noreturn]] void fail(const QString &what, int pos) const
    {
        throw FilterError(
            QStringLiteral("Filtro inválido na posição %1: %2.\n%3").arg(pos + 1).arg(what, m_text),
            pos);
    }

    void tokenize()
    {
        const int n = int(m_text.size());
        int i = 0;
        while (i < n) {
            const QChar c = m_text[i];
            if (c.isSpace()) {
                ++i;
                continue;
            }
            Token t;
            t.pos = i;
            if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
                t.type = c == QLatin1Char('(') ? Token::Type::LParen : Token::Type::RParen;
                t.text = c;
                ++i;
            } else if (c == QLatin1Char('\'')) {
                t.type = Token::Type::String;
                ++i;
                bool closed = false;
                while (i < n) {
                    if (m_text[i] == QLatin1Char('\'')) {
                        // A doubled quote inside a string stands for one quote, so 'd''agua' reads
                        // as d'agua.
                        if (i + 1 < n && m_text[i + 1] == QLatin1Char('\'')) {
                            t.text += QLatin1Char('\'');
                            i += 2;
                            continue;
                        }
                        closed = true;
                        ++i;
                        break;
                    }
                    t.text += m_text[i++];
                }
                if (!closed)
                    fail(QStringLiteral("texto sem aspas de fechamento"), t.pos);
            } else if (c.isDigit()
                       || (c == QLatin1Char('-') && i + 1 < n && m_text[i + 1].isDigit())
                       || (c == QLatin1Char('.') && i + 1 < n && m_text[i + 1].isDigit())) {
                t.type = Token::Type::Number;
                t.text += c;
                ++i;
                while (i < n && (m_text[i].isDigit() || m_text[i] == QLatin1Char('.')))
                    t.text += m_text[i++];
            } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')
                       || c == QLatin1Char('!')) {
                t.type = Token::Type::Op;
                t.text += c;
                ++i;
                // Only '=' or the '>' of "<>" is added as a second character, so "==" becomes one
                // token that is later refused as unknown.
                if (i < n
                    && (m_text[i] == QLatin1Char('=')
                        || (c == QLatin1Char('<') && m_text[i] == QLatin1Char('>'))))
                    t.text += m_text[i++];
                // A lone '!' is refused here. Only "!=" is a valid operator.
                if (t.text == QLatin1String("!"))
                    fail(QStringLiteral("operador \"!\" desconhecido"), t.pos);
            } else if (c.isLetter() || c == QLatin1Char('_')) {
                t.type = Token::Type::Ident;
                while (i < n
                       && (m_text[i].isLetterOrNumber() || m_text[i] == QLatin1Char('_')
                           || m_text[i] == QLatin1Char('$')))
                    t.text += m_text[i++];
            } else if (c == QLatin1Char('[')) {
                t.type = Token::Type::Ident;
                ++i;
                while (i < n && m_text[i] != QLatin1Char(']'))
                    t.text += m_text[i++];
                if (i >= n)
                    fail(QStringLiteral("nome de campo sem \"]\" de fechamento"), t.pos);
                ++i;
            } else {
                fail(QStringLiteral("caractere \"%1\" inesperado").arg(c), i);
            }
            m_tokens.push_back(t);
        }
        Token end;
        end.pos = n;
        end.text = QStringLiteral("fim da expressão");
        m_tokens.push_back(end);
    }

    const Token &peek() const { return m_tokens[m_next]; }
    // take never moves past the End token, so reading past the end keeps returning End.
    Token take() { return m_tokens[m_next < m_tokens.size() - 1 ? m_next++ : m_next]; }
    bool isKeyword(const Token &t, const char *word) const
    {
        return t.type == Token::Type::Ident
               && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    std::unique_ptr<Node> binary(Node::Kind kind, std::unique_ptr<Node> l, std::unique_ptr<Node> r)
    {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    std::unique_ptr<Node> parseOr()
    {
        auto node = parseAnd();
        // The loop builds a left-nested tree, and because it calls parseAnd, AND binds tighter
        // than OR. "A=1 OR B=2 AND C=3" becomes A=1 OR (B=2 AND C=3).
        while (isKeyword(peek(), "OR")) {
            take();
            node = binary(Node::Kind::Or, std::move(node), parseAnd());
        }
        return node;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto node = parseNot();
        while (isKeyword(peek(), "AND")) {
            take();
            node = binary(Node::Kind::And, std::move(node), parseNot());
        }
        return node;
    }

    std::unique_ptr<Node> parseNot()
    {
        const bool negated = isKeyword(peek(), "NOT");
        // NOT applies only to the next comparison or parenthesized group, so "NOT A=1 AND B=2" is
        // (NOT A=1) AND B=2.
        if (!negated && peek().type != Token::Type::LParen)
            return parseComparison();
        // Both NOT and '(' count one level, and the level is released on the way out. This limits
        // both the recursion here and the depth of the tree that eval later walks.
        if (++m_depth > MaxNesting)
            fail(QStringLiteral("parênteses e NOT aninhados em mais de %1 níveis").arg(MaxNesting),
                 peek().pos);
        take();
        std::unique_ptr<Node> node;
        if (negated) {
            // A NOT node keeps its operand in left and leaves right null. Calling parseNot again
            // allows "NOT NOT ...".
            node = binary(Node::Kind::Not, parseNot(), nullptr);
        } else {
            node = parseOr();
            if (peek().type != Token::Type::RParen)
                fail(QStringLiteral("\")\" esperado, encontrado \"%1\"").arg(peek().text),
                     peek().pos);
            take();
        }
        --m_depth;
        return node;
    }

    Operand parseOperand(int &pos)
    {
        const Token t = take();
        pos = t.pos;
        Operand o;
        switch (t.type) {
        case Token::Type::Ident: {
            if (isKeyword(t, "AND") || isKeyword(t, "OR") || isKeyword(t, "NOT"))
                fail(QStringLiteral("campo ou valor esperado, encontrado \"%1\"").arg(t.text),
                     t.pos);
            // Field names are resolved once here, to indexes, so each record is read by index
            // during evaluation.
            o.field = m_ds.indexOf(t.text);
            if (o.field < 0)
                fail(QStringLiteral("campo \"%1\" não existe").arg(t.text), t.pos);
            return o;
        }
        case Token::Type::String:
            o.literal = sql::Value(t.text);
            return o;
        case Token::Type::Number: {
            // A number without a dot becomes an Integer, and one with a dot becomes a Money
            // amount. Text that Money cannot read is refused.
            if (const auto m = Money::fromDecimalString(t.text);
                m && !t.text.contains(QLatin1Char('.')))
                o.literal = sql::Value(std::int64_t(t.text.toLongLong()));
            else if (m)
                o.literal = sql::Value(*m);
            else
                fail(QStringLiteral("número \"%1\" inválido").arg(t.text), t.pos);
            return o;
        }
        default:
            fail(QStringLiteral("campo ou valor esperado, encontrado \"%1\"").arg(t.text), t.pos);
        }
    }

    void bindLiteral(Operand &literal, const FieldDef &f, int pos)
    {
        try {
            // The literal is converted once, at parse time, to the type of the field it is
            // compared with, so eval compares like with like.
            literal.literal = coerceValue(literal.literal, f.type, f.name);
        } catch (const DataSetError &) {
            // A conversion failure is turned into a FilterError that points at the literal's
            // position.
            fail(QStringLiteral("o valor \"%1\" não serve para o campo %2")
                     .arg(literal.literal.toString(), f.name),
                 pos);
        }
    }

    std::unique_ptr<Node> parseComparison()
    {
        auto n = std::make_unique<Node>();
        int posA = 0, posB = 0;
        n->a = parseOperand(posA);
        if (isKeyword(peek(), "IS")) {
            take();
            bool negated = false;
            if (isKeyword(peek(), "NOT")) {
                take();
                negated = true;
            }
            if (!isKeyword(peek(), "NULL"))
                fail(QStringLiteral("NULL esperado, encontrado \"%1\"").arg(peek().text),
                     peek().pos);
            take();
            n->op = negated ? Op::IsNotNull : Op::IsNull;
            return n;
        }
        const Token op = take();
        if (op.type != Token::Type::Op)
            fail(QStringLiteral("operador de comparação esperado, encontrado \"%1\"").arg(op.text),
                 op.pos);
        if (op.text == QLatin1String("="))
            n->op = Op::Eq;
        else if (op.text == QLatin1String("<>") || op.text == QLatin1String("!="))
            n->op = Op::Ne;
        else if (op.text == QLatin1String("<"))
            n->op = Op::Lt;
        else if (op.text == QLatin1String(">"))
            n->op = Op::Gt;
        else if (op.text == QLatin1String("<="))
            n->op = Op::Le;
        else if (op.text == QLatin1String(">="))
            n->op = Op::Ge;
        else
            fail(QStringLiteral("operador \"%1\" desconhecido").arg(op.text), op.pos);
        n->b = parseOperand(posB);

        const FieldDef *fa = n->a.field >= 0 ? &m_ds.field(n->a.field) : nullptr;
        const FieldDef *fb = n->b.field >= 0 ? &m_ds.field(n->b.field) : nullptr;
        // When one side is a field and the other a literal, the literal takes the field's type.
        // For example, a Money field compared with '10.5' gets a Money literal and is compared as
        // a number.
        if (fa && !fb) {
            bindLiteral(n->b, *fa, posB);
        } else if (fb && !fa) {
            bindLiteral(n->a, *fb, posA);
        }
        const FieldDef *typed = fa ? fa : fb;
        if (fa && fb) {
            n->numeric = fa->isNumeric() && fb->isNumeric();
            // Two fields of different types are compared as text, unless both are numeric.
            n->type = fa->type == fb->type ? fa->type : FieldType::Text;
        } else if (typed) {
            n->numeric = typed->isNumeric();
            n->type = typed->type;
        } else {
            // Two literals compare as numbers unless either one is text, so "1 < 2" is numeric.
            n->numeric = n->a.literal.kind() != sql::Value::Kind::Text
                         && n->b.literal.kind() != sql::Value::Kind::Text;
            n->type = FieldType::Text;
        }
        return n;
    }

    const QString &m_text;
    const DataSet &m_ds;
    std::vector<Token> m_tokens;
    std::size_t m_next = 0;
    int m_depth = 0; // parentheses and NOT open around the token being read
};

} // namespace

FilterExpression::FilterExpression(std::unique_ptr<Node> root)
    : m_root(std::move(root))
{}

FilterExpression::~FilterExpression() = default;

std::unique_ptr<FilterExpression> FilterExpression::parse(const QString &text,
                                                          const DataSet &dataSet)
{
    Parser parser(text, dataSet);
    return std::unique_ptr<FilterExpression>(new FilterExpression(parser.parseAll()));
}

bool FilterExpression::matches(const Record &record) const
{
    // The root is never null, because the parser either returns a node or throws.
    return m_root->eval(record);
}

} // namespace tessela
