// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tdmrelatorios.h"

#include <functional>

namespace tessela::templates {

class TFRelatorio;

// How the manager window is shown: by default modally through the modal backdrops; tests drive it.
using ManagerPresenter = std::function<void(TFRelatorio &manager)>;

// Lets the template module open its manager window TFRelatorio, shown by `presenter`, where a
// layout is edited by `designer` (by default the designer window, maximised and modal).
void useManagerWindow(TdmRelatorios &relatorios, ManagerPresenter presenter = {},
                      TdmRelatorios::DesignerRunner designer = {});

} // namespace tessela::templates
