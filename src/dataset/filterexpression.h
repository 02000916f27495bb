// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "field.h"

#include <QString>

#include <memory>

namespace tessela {

class DataSet;
class Record;

// A filter expression that does not parse. position() is the 0-based index of the offending
// character in the expression; the message names it 1-based, as the user counts.
class FilterError : public DataSetError
{
public:
    FilterError(const QString &message, int position);
    int position() const { return m_position; }

private:
    int m_position;
};

// A compiled filter over the fields of a dataset. Grammar (keywords without regard to case):
//   expr       := term { OR term }
//   term       := factor { AND factor }
//   factor     := NOT factor | '(' expr ')' | comparison
//   comparison := operand op operand | operand IS [NOT] NULL
//   op         := '=' | '<>' | '!=' | '<' | '>' | '<=' | '>='
//   operand    := field name | 'quoted text' ('' for a quote) | number (with '.' decimals)
// A literal compared with a field is read as a value of the field's type ('12' against an integer
// field is 12; 1 against a text field is "1"; '31.12.2024' against a date field is that date).
// Two fields compare as numbers when both are numeric, otherwise as text. A null field matches
// only IS NULL and '<>'.
class FilterExpression
{
public:
    // Throws FilterError naming the position of the first fault (syntax or unknown field).
    static std::unique_ptr<FilterExpression> parse(const QString &text, const DataSet &dataSet);
    ~FilterExpression();

    bool matches(const Record &record) const;

    struct Node;

private:
    explicit FilterExpression(std::unique_ptr<Node> root);
    std::unique_ptr<Node> m_root;
};

} // namespace tessela
