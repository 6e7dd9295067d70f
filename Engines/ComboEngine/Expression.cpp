/*
 * Checks and evaluates the and/or formula that joins numbered conditions. Text is split into
 * tokens, check walks them once and reports the first rule broken, and only a text that passes is
 * handed to Parser, which builds a tree without error handling of its own. That order matters: the
 * parser and the number conversions rely on what check has ruled out. evaluate then walks the tree
 * over a vector of results, where condition 1 is element 0.
 */
#include "Expression.h"

#include <algorithm>

namespace combo {

using MYCOMBOENGINEAPI::CompCondExpressionErrorField;

namespace {

// None never comes out of tokenize for a finished token; check uses it to mean "nothing before
// this one".
enum class Tok { None, Num, LParen, RParen, And, Or, Invalid };

// Positions count characters, not bytes, since they are reported to the user: in "1且2" the last
// token has position 2 although it starts at byte 3.
struct Token
{
    Tok type = Tok::None;
    int pos = 0;        // in characters
    int chars = 0;
    std::string text;   // the bytes
};

// GBK: a byte from 0x81 on leads a two-byte character.
bool isLead(unsigned char c)
{
    return c >= 0x81 && c != 0xFF;
}

// The tokens of text, up to and including the first invalid character.
std::vector<Token> tokenize(const std::string &text)
{
    std::vector<Token> out;
    size_t i = 0;
    int pos = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        Token t;
        t.pos = pos;
        if (c >= '0' && c <= '9') {
            size_t j = i;
            // Takes the longest run of digits, so "12" is one number and never 1 followed by 2.
            while (j < text.size() && text[j] >= '0' && text[j] <= '9')
                ++j;
            t.type = Tok::Num;
            t.text = text.substr(i, j - i);
            t.chars = int(j - i);
            i = j;
        } else if (isLead(c) && i + 1 < text.size()) {
            t.text = text.substr(i, 2);
            t.chars = 1;
            if (t.text == "\xC7\xD2")          // 且
                t.type = Tok::And;
            else if (t.text == "\xBB\xF2")     // 或
                t.type = Tok::Or;
            else
                t.type = Tok::Invalid;
            i += 2;
        } else {
            t.text = text.substr(i, 1);
            t.chars = 1;
            switch (c) {
            case '(': t.type = Tok::LParen; break;
            case ')': t.type = Tok::RParen; break;
            case ',': t.type = Tok::And; break;
            case '.': t.type = Tok::Or; break;
            // Blanks end up here too, so "1 , 2" is rejected at position 1.
            default: t.type = Tok::Invalid; break;
            }
            ++i;
        }
        pos += t.chars;
        out.push_back(t);
        if (t.type == Tok::Invalid)
            break;
    }
    return out;
}

bool isOp(Tok t)
{
    return t == Tok::And || t == Tok::Or;
}

// Always returns false, so a caller can record the error and leave in one statement. error may be
// null when only the verdict matters.
bool fail(CompCondExpressionErrorField *error, char type, int position, int length)
{
    if (error) {
        error->errorType = type;
        error->position = position;
        error->length = length;
    }
    return false;
}

bool check(const std::vector<Token> &tokens, const std::list<std::string> &numbers,
           CompCondExpressionErrorField *error)
{
    const Token *prev = nullptr;
    // Parentheses still open, innermost last; the pointers stay valid because tokens is not
    // changed during the walk.
    std::vector<const Token *> open;
    for (const Token &t : tokens) {
        const Tok p = prev ? prev->type : Tok::None;
        // Two items touch: the last character of the first and the next one.
        const int touchPos = prev ? prev->pos + prev->chars - 1 : 0;
        switch (t.type) {
        case Tok::Invalid: return fail(error, '1', t.pos, 1);
        case Tok::Num:
            // In "12(3)" the number ends at position 1, so the mark starts there and its length 2
            // covers "2(".
            if (p == Tok::Num || p == Tok::RParen)
                return fail(error, '6', touchPos, 2);
            // The comparison is by text, so "01" does not match "1". It also stops overlong digit
            // strings before they could reach std::stoi.
            if (std::find(numbers.begin(), numbers.end(), t.text) == numbers.end())
                return fail(error, '2', t.pos, t.chars);
            break;
        case Tok::LParen:
            if (p == Tok::Num || p == Tok::RParen)
                return fail(error, '6', touchPos, 2);
            open.push_back(&t);
            break;
        case Tok::RParen:
            // The order decides which error is reported: "()" is an empty pair and "(1,)" a
            // dangling operator, both tested before the count of open parentheses.
            if (p == Tok::LParen)
                return fail(error, '5', prev->pos, 2);
            if (isOp(p))
                return fail(error, '8', prev->pos, 1);
            if (open.empty())
                return fail(error, '4', t.pos, 1);
            open.pop_back();
            break;
        case Tok::And:
        case Tok::Or:
            if (p == Tok::None || p == Tok::LParen || isOp(p))
                return fail(error, '7', t.pos, 1);
            break;
        case Tok::None: break;
        }
        prev = &t;
    }
    if (prev && isOp(prev->type))
        return fail(error, '8', prev->pos, 1);
    // Known only at the end of the text. The innermost open one is reported: "((1" marks position
    // 1, "((1)" marks position 0.
    if (!open.empty())
        return fail(error, '3', open.back()->pos, 1);
    return true;
}

// Recursive descent over checked tokens.
class Parser
{
public:
    // Keeps only a reference, so the token vector must outlive the parser.
    explicit Parser(const std::vector<Token> &t) : tokens(t) {}

    // "And" binds tighter because each operand of "or" is a whole andExpr: "1或2且3" is read as 1 or
    // (2 and 3). Repeated operators group from the left.
    std::unique_ptr<Expression::Node> orExpr()
    {
        auto left = andExpr();
        while (at(Tok::Or)) {
            ++i;
            auto node = std::make_unique<Expression::Node>();
            node->kind = Expression::Node::Or;
            node->left = std::move(left);
            node->right = andExpr();
            left = std::move(node);
        }
        return left;
    }

private:
    bool at(Tok t) const { return i < tokens.size() && tokens[i].type == t; }

    std::unique_ptr<Expression::Node> andExpr()
    {
        auto left = factor();
        while (at(Tok::And)) {
            ++i;
            auto node = std::make_unique<Expression::Node>();
            node->kind = Expression::Node::And;
            node->left = std::move(left);
            node->right = factor();
            left = std::move(node);
        }
        return left;
    }

    std::unique_ptr<Expression::Node> factor()
    {
        // Parentheses restart at the lowest precedence, so "(1或2)且3" joins the "or" first.
        if (at(Tok::LParen)) {
            ++i;
            auto inner = orExpr();
            if (at(Tok::RParen))
                ++i;
            return inner;
        }
        auto leaf = std::make_unique<Expression::Node>();
        if (at(Tok::Num)) {
            leaf->condition = std::stoi(tokens[i].text);
            ++i;
        }
        return leaf;
    }

    const std::vector<Token> &tokens;
    size_t i = 0;
};

bool eval(const Expression::Node *n, const std::vector<bool> &results)
{
    if (!n)
        return false;
    switch (n->kind) {
    case Expression::Node::And: return eval(n->left.get(), results) && eval(n->right.get(), results);
    case Expression::Node::Or: return eval(n->left.get(), results) || eval(n->right.get(), results);
    case Expression::Node::Leaf: break;
    }
    // Condition numbers start at 1, so 3 reads results[2]. A number outside the vector counts as
    // false instead of reading past its end.
    return n->condition >= 1 && size_t(n->condition) <= results.size() && results[size_t(n->condition) - 1];
}

} // namespace

std::list<std::string> conditionNumbers(int count)
{
    std::list<std::string> numbers;
    for (int n = 1; n <= count; ++n)
        numbers.push_back(std::to_string(n));
    return numbers;
}

bool checkExpression(const std::string &expression, const std::list<std::string> &numbers,
                     CompCondExpressionErrorField *error)
{
    // Reset first, so that after a success the caller finds no error left from an earlier call.
    if (error)
        *error = CompCondExpressionErrorField{};
    // An empty text has no character to mark, hence -1 for position and length.
    if (expression.empty())
        return fail(error, '9', -1, -1);
    return check(tokenize(expression), numbers, error);
}

// Returns null for an invalid text; a caller that needs the reason gets it from checkExpression.
// With a conditionCount of 0 no number is accepted, so every text fails.
std::unique_ptr<Expression> Expression::parse(const std::string &text, int conditionCount)
{
    if (!checkExpression(text, conditionNumbers(conditionCount), nullptr))
        return nullptr;
    const std::vector<Token> tokens = tokenize(text);
    auto e = std::unique_ptr<Expression>(new Expression);
    Parser parser(tokens);
    e->root = parser.orExpr();
    for (const Token &t : tokens)
        if (t.type == Tok::Num)
            e->used.push_back(std::stoi(t.text));
    // std::unique drops only neighbouring repeats, so the sort must come first: "3,1,3" leaves 1
    // and 3.
    std::sort(e->used.begin(), e->used.end());
    e->used.erase(std::unique(e->used.begin(), e->used.end()), e->used.end());
    return e;
}

// Each entry is plainly true or false, so the caller must settle undecided conditions beforehand.
bool Expression::evaluate(const std::vector<bool> &results) const
{
    return eval(root.get(), results);
}

} // namespace combo
