// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "restosprinting.h"

namespace tessela {

namespace templates {
class TdmRelatorios;
}

namespace restos {

// The register's layouts through the report template module, under the register's form key:
// the stored default layout prints, and "&Layout " opens the manager.
RegisterLayouts registerLayouts(templates::TdmRelatorios &relatorios);

} // namespace restos
} // namespace tessela
