#pragma once
// The expression over a task's numbered conditions: checking, with the
// fault codes and character positions the expression editor shows, and
// evaluation. Both forms are read: the shown one ("且", "或" in GBK) and the
// stored one ("," and "."). And binds closer than or.

#include "ComboEngineApi.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace combo {

// Checks expression against the condition numbers; fills error (type '1'..
// '9', position and length in characters) and answers false on a fault.
bool checkExpression(const std::string &expression, const std::list<std::string> &numbers,
                     MYCOMBOENGINEAPI::CompCondExpressionErrorField *error);

// A checked expression, ready to evaluate against condition results.
class Expression
{
public:
    // Null when the text does not check against conditions 1..count.
    static std::unique_ptr<Expression> parse(const std::string &text, int conditionCount);

    // results[n-1] is condition n; a missing result counts as false.
    bool evaluate(const std::vector<bool> &results) const;
    // The condition numbers used, ascending, once each.
    const std::vector<int> &conditions() const { return used; }

    struct Node
    {
        enum Kind { Leaf, And, Or } kind = Leaf;
        int condition = 0;
        std::unique_ptr<Node> left;
        std::unique_ptr<Node> right;
    };

private:
    std::unique_ptr<Node> root;
    std::vector<int> used;
};

// The condition numbers "1".."count".
std::list<std::string> conditionNumbers(int count);

} // namespace combo
