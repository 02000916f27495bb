// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tessela {

namespace sql {
class Connection;
}

// The intra-budgetary revenue headings of RECTAB. Every level-1 and level-2 revenue title whose
// code begins with "1" (current revenue) gets a twin beginning with "7" (intra-budgetary
// current), and every one beginning with "2" (capital) a twin beginning with "8"
// (intra-budgetary capital): same level, the name followed by " - INTRA ORÇAMENTÁRIA" and cut
// to 60 characters. A twin that exists already is left as it is, so running it again adds
// nothing. Both inserts run in one transaction on the given connection, committed at the end;
// a database error propagates and nothing is written (a twin another connection adds at the same
// time is waited for and then left as it is). Returns the number of titles added.
int insertIntraBudgetTitles(sql::Connection &connection);

} // namespace tessela
