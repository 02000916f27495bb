// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tessela {

class StatementRegistry;

namespace runs {

// Registers every statement form this build has. Each statement family adds its forms here as
// it arrives; an entry whose form is not registered shows that it is not available yet.
void registerAvailableStatements(StatementRegistry &registry);

} // namespace runs
} // namespace tessela
