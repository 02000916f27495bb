// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <exception>

namespace tessela {

// What the user reads for an error the module did not foresee (a programming fault, memory
// exhausted, a library's English text): a Portuguese sentence saying the work stopped, and beneath
// it the technical text, for whoever supports the user. An empty technical text adds no detail.
QString unexpectedErrorText(const QString &technical);

// What the user reads for any exception: a UserError's own Portuguese text (the module's refusal);
// for anything else, unexpectedErrorText of its what().
QString errorTextForUser(const std::exception &error);

} // namespace tessela
