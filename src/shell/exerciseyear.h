// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

namespace tessela {

class TCadCli;

// The exercise of the entity parameters (CADCLI.MEXER, loaded by TCadCli) as a year: the one
// place it is read as a number and checked. Throws UserError ("O exercício de CADCLI (MEXER) não
// é um ano: …") unless it is four digits.
int exerciseYear(const TCadCli &cli);
// The same without the refusal: no value unless MEXER is four digits.
std::optional<int> tryExerciseYear(const TCadCli &cli);
// The rule itself, on the text of MEXER.
std::optional<int> yearOfMexer(const QString &mexer);

} // namespace tessela
