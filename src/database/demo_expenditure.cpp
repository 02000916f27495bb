// SPDX-License-Identifier: GPL-3.0-or-later

// Expenditure: budget lines, budget changes, commitments with their annulments, liquidations
// and payments, the restos a pagar of the year before, the transfers to the câmara and the
// movements outside the budget.

#include "demobuilder.h"

#include <algorithm>

namespace tessela::database {

namespace {

// Positions in m_links: areas store one of these as an int and index m_links with it, so the order
// must match that list. writeOtherMovements reaches L700 with the literal index 6, and
// m_links.front() (L110) serves as the tesouro link.
enum LinkIndex { L110, L220, L261, L312, L500, L602, L700, L910 };

// One expense element an area can carry: catec holds four dot-separated parts that become
// categoria, grupo, modalidade and elemento. weight is relative to the other elements and areas on
// the same entity and link.
struct Element
{
    const char *catec; // "3.1.90.11"
    double weight;
    const char *projativ;
};
using Elements = std::vector<Element>;

// Element groups are shared by several areas. Each area that points to a group gets one budget
// line per element in it, so Pessoal in the câmara area yields three lines.
const Elements Pessoal
    = {{"3.1.90.11", 40, "2002"}, {"3.1.90.13", 8, "2002"}, {"3.1.91.13", 6, "2002"}};
const Elements Custeio = {{"3.3.90.30", 10, "2001"},
                          {"3.3.90.39", 12, "2001"},
                          {"3.3.90.36", 3, "2001"},
                          {"3.3.90.14", 0.5, "2001"},
                          {"3.3.90.33", 0.5, "2001"}};
const Elements Equipamentos = {{"4.4.90.52", 4, "1002"}};
const Elements Obras = {{"4.4.90.51", 8, "1001"}};
const Elements Subvencoes
    = {{"3.3.50.43", 3, "2004"}, {"3.3.50.41", 1, "2004"}, {"4.4.50.42", 1, "2004"}};
const Elements Divida = {{"3.2.90.21", 2, "2003"}, {"4.6.90.71", 3, "2003"}};
const Elements Beneficios = {{"3.1.90.01", 50, "2005"}, {"3.1.90.03", 20, "2005"}};
// The only group with categoria "9". Its single line is excluded from reallocations and
// commitments and serves as the source of the special and extraordinary credits.
const Elements Reserva = {{"9.9.99.99", 1, "9999"}};

// One organisational and functional slot of an entity on one link. Every element of every group it
// points to becomes an ExpenseLine that copies these codes.
struct Area
{
    // Used as an index into m_entities, which yields the empresa number and role of the lines.
    Role role;
    int link;
    const char *orgao, *unidade, *funcao, *subfuncao, *programa, *tipo;
    // Multiplied by each element's weight; the product's share of all products on the same empresa
    // and link sets the line's appropriation.
    double weight;
    std::vector<const Elements *> elements;
};

// Built once on first call. Iteration order fixes the ficha numbers and makes m_expense.front()
// the first Pessoal element of the first prefeitura area on L110.
const std::vector<Area> &areas()
{
    static const std::vector<Area> list = {
        {Role::Prefeitura, L110, "01", "001", "04", "122", "0002", "NV", 4, {&Pessoal, &Custeio}},
        {Role::Prefeitura,
         L110,
         "02",
         "001",
         "04",
         "122",
         "0002",
         "NV",
         8,
         {&Pessoal, &Custeio, &Equipamentos}},
        {Role::Prefeitura, L110, "03", "001", "04", "123", "0003", "NV", 4, {&Pessoal, &Custeio}},
        {Role::Prefeitura, L110, "03", "002", "28", "843", "0010", "RD", 5, {&Divida}},
        {Role::Prefeitura,
         L110,
         "04",
         "001",
         "12",
         "361",
         "0004",
         "EF",
         10,
         {&Pessoal, &Custeio, &Equipamentos}},
        {Role::Prefeitura, L110, "04", "001", "12", "365", "0004", "EI", 4, {&Pessoal, &Custeio}},
        {Role::Prefeitura, L261, "04", "002", "12", "361", "0004", "FM", 10, {&Pessoal}},
        {Role::Prefeitura, L261, "04", "002", "12", "365", "0004", "FO", 4, {&Custeio}},
        {Role::Prefeitura,
         L220,
         "04",
         "001",
         "12",
         "361",
         "0004",
         "EF",
         3,
         {&Custeio, &Equipamentos}},
        {Role::Prefeitura, L110, "05", "001", "10", "301", "0005", "CS", 12, {&Pessoal, &Custeio}},
        {Role::Prefeitura,
         L312,
         "05",
         "002",
         "10",
         "302",
         "0005",
         "SD",
         10,
         {&Pessoal, &Custeio, &Equipamentos}},
        {Role::Prefeitura,
         L500,
         "06",
         "002",
         "08",
         "244",
         "0006",
         "NV",
         2,
         {&Custeio, &Subvencoes}},
        {Role::Prefeitura, L110, "06", "001", "08", "244", "0006", "NV", 1, {&Subvencoes}},
        {Role::Prefeitura, L110, "07", "001", "15", "451", "0007", "NV", 6, {&Custeio, &Obras}},
        {Role::Prefeitura, L910, "07", "001", "17", "512", "0008", "NV", 3, {&Obras}},
        {Role::Prefeitura, L110, "03", "001", "99", "999", "9999", "NV", 0.8, {&Reserva}},
        {Role::Camara,
         L110,
         "01",
         "001",
         "01",
         "031",
         "0001",
         "NV",
         1,
         {&Pessoal, &Custeio, &Equipamentos}},
        {Role::Autarquia,
         L700,
         "08",
         "001",
         "17",
         "512",
         "0008",
         "NV",
         8,
         {&Pessoal, &Custeio, &Equipamentos, &Divida}},
        {Role::Autarquia, L910, "08", "001", "17", "512", "0008", "NV", 1, {&Obras}},
        {Role::Previdencia,
         L602,
         "09",
         "001",
         "09",
         "272",
         "0009",
         "PR",
         1,
         {&Beneficios, &Custeio}},
    };
    return list;
}

int assetOf(const ExpenseLine &l)
{
    if (l.categoria != u"4")
        return 0;
    if (l.grupo == u"4" && (l.elemento == u"51" || l.elemento == u"61"))
        return account::BensImoveis;
    if (l.grupo == u"4" && l.elemento == u"52")
        return account::BensMoveis;
    if (l.grupo == u"6")
        return account::DividaFundada;
    return 0;
}

} // namespace

// Each entity and link gets the sum of its revenue forecasts as budget. Each line takes its
// weighted share of that budget, rounded down to a multiple of 100000, so the lines of a link add
// up to no more than its budget. A link with areas but no revenue gets 0 and its lines stay empty.
void DemoBuilder::writeExpenditureBudget()
{
    // The budget of each entity and link: its revenue forecast; the prefeitura's ordinary
    // resources also fund the câmara's duodécimos.
    QHash<QString, std::int64_t> budgetOf;
    // Key "empresa|codigo" shared by budgetOf and weightOf, so both maps group lines the same way.
    const auto key = [](int empresa, const Link &l) {
        return QString::number(empresa) + u'|' + l.codigo;
    };
    for (const RevenueLine &r : m_revenue)
        budgetOf[key(r.empresa, r.link)] += r.forecast;
    // Three percent of m_budget, truncated to a multiple of 1200000 so that writeTransfers can
    // split it into twelve equal parts without remainder. For example, 50,000,000 gives 1,500,000,
    // which becomes 1,200,000, or 100,000 a month.
    m_transferTotal = m_budget * 3 / 100 / 1200000 * 1200000; // twelve round duodécimos
    // Moved from empresa 1 to empresa 2 on the treasury link, the same two entities whose banks
    // writeTransfers debits and credits.
    budgetOf[key(1, m_links[L110])] -= m_transferTotal;
    budgetOf[key(2, m_links[L110])] += m_transferTotal;

    // Denominator for each line's share: the sum of area weight × element weight over all lines of
    // one empresa and link. The câmara's single area of weight 1 with Pessoal (54), Custeio (26)
    // and Equipamentos (4) sums to 84.
    QHash<QString, double> weightOf;
    for (const Area &a : areas())
        for (const Elements *es : a.elements)
            for (const Element &e : *es)
                weightOf[key(m_entities[std::size_t(a.role)].empresa, m_links[std::size_t(a.link)])]
                    += a.weight * e.weight;

    // Chart headings for the category sub-groups. Digits 1, 4 and 9 are the same sub values
    // computed per line below, so 131100 is titled DESPESAS CORRENTES in the 131 system and also
    // in the 121 and 211 systems.
    const struct
    {
        int digit;
        const char *title;
    } categories[]
        = {{1, "DESPESAS CORRENTES"}, {4, "DESPESAS DE CAPITAL"}, {9, "RESERVA DE CONTINGÊNCIA"}};
    for (const auto &c : categories)
        for (int group : {121, 131, 211})
            m_chart.add(group * 1000 + c.digit * 100, QString::fromUtf8(c.title));

    // Fichas run from 1 in area and element order. The special line and writeRestosAnteriores'
    // extra lines continue the sequence after the last one.
    int ficha = 1;
    for (const Area &a : areas()) {
        const Entity &entity = m_entities[std::size_t(a.role)];
        const Link &link = m_links[std::size_t(a.link)];
        for (const Elements *es : a.elements) {
            for (const Element &e : *es) {
                const QStringList parts = QString::fromLatin1(e.catec).split(u'.');
                ExpenseLine l;
                l.ficha = ficha++;
                l.empresa = entity.empresa;
                l.link = link;
                l.categoria = parts[0];
                l.grupo = parts[1];
                l.modalidade = parts[2];
                l.elemento = parts[3];
                // Câmara lines get poder "01" and every other entity "02". The value also forms
                // the first part of the DESDIS unit code.
                l.poder = entity.role == Role::Camara ? QStringLiteral("01") : QStringLiteral("02");
                l.orgao = QString::fromLatin1(a.orgao);
                l.unidade = QString::fromLatin1(a.unidade);
                l.funcao = QString::fromLatin1(a.funcao);
                l.subfuncao = QString::fromLatin1(a.subfuncao);
                l.programa = QString::fromLatin1(a.programa);
                l.projativ = QString::fromLatin1(e.projativ);
                // Funded-debt lines (grupo 6) are typed RD even when their area says NV, as in the
                // autarquia's 4.6.90.71.
                l.tipo = l.grupo == u"6" ? QStringLiteral("RD") : QString::fromLatin1(a.tipo);
                const double share = a.weight * e.weight / weightOf[key(entity.empresa, link)];
                // The product truncates to whole units, then to a multiple of 100000. A budget of
                // 10,000,000 at 0.476 gives 4,761,904, which becomes 4,700,000.
                l.dotac = std::int64_t(double(budgetOf[key(entity.empresa, link)]) * share) / 100000
                          * 100000;
                l.updated = l.dotac;
                // Sub-groups 1311 current, 1314 capital, 1319 reserve; accounts by group.
                const int sub = l.categoria == u"3" ? 1 : (l.categoria == u"4" ? 4 : 9);
                const int item = sub == 9 ? 99 : l.grupo.toInt();
                l.account = 131000 + sub * 100 + item;
                const QString title = m_reference.grupo.value(l.grupo);
                for (int group : {121, 131, 211})
                    m_chart.add(group * 1000 + sub * 100 + item, title);
                m_expense.push_back(l);
            }
        }
    }
    // A line opened during the year by a special credit: land for a new school.
    ExpenseLine special = m_expense.front();
    special.ficha = ficha++;
    special.categoria = QStringLiteral("4");
    special.grupo = QStringLiteral("4");
    special.modalidade = QStringLiteral("90");
    special.elemento = QStringLiteral("61");
    special.orgao = QStringLiteral("04");
    special.unidade = QStringLiteral("001");
    special.funcao = QStringLiteral("12");
    special.subfuncao = QStringLiteral("361");
    special.programa = QStringLiteral("0004");
    special.projativ = QStringLiteral("1001");
    special.tipo = QStringLiteral("EF");
    special.dotac = special.updated = 0;
    special.especial = true;
    // Same value the formula above yields for categoria 4, grupo 4.
    special.account = 131404;
    m_expense.push_back(special);
}

// Every credit change alters ExpenseLine::updated, writes a DESALD row and posts the signed amount
// between CreditoDisponivel and the line's 121 account. The DESDIS rows and Jan 1 fixations then
// use the unchanged dotac. writeCommitments later spends from updated, so it depends on this
// running first.
void DemoBuilder::writeBudgetChanges()
{
    auto &desald = writer(QStringLiteral("DESALD"),
                          {"PKDESALD", "FICHA", "VALOR", "IE", "DTLAN", "DECRETO"});
    int pk = 1, decreto = 100;
    const QDate jan1(m_year, 1, 1);
    // decreto is captured by reference. The caller increments it once per pair, so both sides of a
    // move share one decree number. A negative amount lowers updated and posts a reversed
    // fixation.
    const auto change = [&](ExpenseLine &l, std::int64_t amount, int ie, QDate date) {
        l.updated += amount;
        desald.add({pk++, l.ficha, cents(amount), ie, date,
                    QStringLiteral("%1/%2").arg(decreto).arg(m_year)});
        m_ledger->post(
            l.empresa, l.link, date, account::CreditoDisponivel, l.account - 131000 + 121000,
            amount,
            QStringLiteral("ALTERAÇÃO ORÇAMENTÁRIA - DECRETO %1/%2").arg(decreto).arg(m_year));
    };
    // Picks a random line of the same empresa and link code, skipping the reserve, special lines,
    // the excluded line and lines whose initial dotac is 0. Returns nullptr when none qualifies.
    const auto lineIn
        = [&](int empresa, const Link &link, const ExpenseLine *other) -> ExpenseLine * {
        std::vector<ExpenseLine *> candidates;
        for (ExpenseLine &l : m_expense)
            if (l.empresa == empresa && l.link.codigo == link.codigo && l.categoria != u"9"
                && !l.especial && &l != other && l.dotac > 0)
                candidates.push_back(&l);
        return candidates.empty()
                   ? nullptr
                   : candidates[std::size_t(m_rng.between(0, std::int64_t(candidates.size()) - 1))];
    };
    // Reallocations (IE 6) and supplementary credits by annulment (IE 1) between lines of one
    // entity and link.
    const int pairs = std::clamp(m_target / 100, 6, 60);
    for (int i = 0; i < pairs; ++i) {
        // A random pick that is the reserve, special or empty skips the iteration, so fewer than
        // pairs moves can occur.
        ExpenseLine &from
            = m_expense[std::size_t(m_rng.between(0, std::int64_t(m_expense.size()) - 1))];
        if (from.categoria == u"9" || from.especial || from.dotac == 0)
            continue;
        ExpenseLine *to = lineIn(from.empresa, from.link, &from);
        if (!to)
            continue;
        // 2–6% of the source's current updated, rounded down to a multiple of 100. It is taken
        // from one line and given to another, so the link's total credit does not change.
        const std::int64_t amount = m_rng.shareCents(from.updated, 0.02, 0.06) / 100 * 100;
        const int ie = m_rng.chance(0.5) ? 6 : 1;
        const QDate date = dayOfYear(60, 300);
        ++decreto;
        change(from, -amount, ie, date);
        change(*to, amount, ie, date);
    }
    // Supplementary credits funded by the expected excess of revenue.
    for (const RevenueLine &r : m_revenue) {
        if (r.alteration == 0)
            continue;
        if (ExpenseLine *to = lineIn(r.empresa, r.link, nullptr)) {
            ++decreto;
            change(*to, r.alteration, 1, QDate(m_year, 7, 1));
        }
    }
    // The special credit and an extraordinary one, funded by the contingency reserve.
    ExpenseLine *reserve = nullptr;
    for (ExpenseLine &l : m_expense)
        if (l.categoria == u"9")
            reserve = &l;
    ExpenseLine &special = m_expense.back();
    // Half the reserve goes to the special line (IE 2) on March 15. The extraordinary credit then
    // takes a quarter of what remains (IE 3). A reserve of 1,000,000 gives 500,000, then 500,000/4
    // = 125,000, which becomes 100,000.
    const std::int64_t specialAmount = reserve->updated / 2 / 100000 * 100000;
    ++decreto;
    change(*reserve, -specialAmount, 1, QDate(m_year, 3, 15));
    change(special, specialAmount, 2, QDate(m_year, 3, 15));
    // Excludes the reserve itself, so the extraordinary credit lands on an ordinary prefeitura
    // treasury line.
    if (ExpenseLine *civil = lineIn(1, m_links[L110], reserve)) {
        const std::int64_t amount = reserve->updated / 4 / 100000 * 100000;
        ++decreto;
        change(*reserve, -amount, 1, QDate(m_year, 5, 20));
        change(*civil, amount, 3, QDate(m_year, 5, 20));
    }

    // The lines and their initial appropriation.
    auto &desdis = desdisWriter();
    QSet<QString> catecs;
    auto &tabcatec = writer(QStringLiteral("TABCATEC"), {"CATEC", "NOME"});
    for (const ExpenseLine &l : m_expense) {
        // Functions 10, 08 and 09 are flagged "S"; every other function is flagged "F".
        const bool seguridade = l.funcao == u"10" || l.funcao == u"08" || l.funcao == u"09";
        desdis.add({l.ficha,
                    QStringLiteral("N"),
                    l.categoria,
                    l.grupo,
                    l.modalidade,
                    l.elemento,
                    l.catec(),
                    l.poder,
                    l.orgao,
                    l.unidade,
                    l.poder + l.orgao + l.unidade,
                    l.funcao + u'.' + l.subfuncao + u'.' + l.programa + u'.' + l.projativ,
                    l.funcao,
                    l.subfuncao,
                    l.programa,
                    l.projativ,
                    seguridade ? QStringLiteral("S") : QStringLiteral("F"),
                    l.tipo,
                    QString::number(l.account),
                    nullptr,
                    l.link.grupo,
                    QStringLiteral("1"),
                    l.link.codigo,
                    QStringLiteral("%1").arg(l.empresa, 4, 10, QLatin1Char('0')),
                    l.empresa,
                    l.link.grupo,
                    l.link.codigo,
                    cents(l.dotac),
                    l.especial ? QStringLiteral("S") : QStringLiteral("N")});
        // One TABCATEC row per distinct catec, named from the reference table by elemento.
        if (!catecs.contains(l.catec())) {
            catecs.insert(l.catec());
            tabcatec.add({l.catec(), m_reference.elemento.value(l.elemento)});
        }
        m_ledger->post(l.empresa, l.link, jan1, account::CreditoDisponivel,
                       l.account - 131000 + 121000, l.dotac,
                       QStringLiteral("FIXAÇÃO DA DESPESA - FICHA %1").arg(l.ficha));
    }
}

// Commitments are planned per line, sorted by entity and date, then written as DESPES, DESLIQ and
// DESPAG rows with their postings in four systems. Commitments left partly unpaid go to m_open for
// inscribeRestos. Annulment rows are written after every original row.
void DemoBuilder::writeCommitments()
{
    // seq is a unique creation counter, so commitments of one entity on the same date keep a fixed
    // order in the sort.
    struct Planned
    {
        int line;
        QDate date;
        std::int64_t amount;
        int seq;
    };
    std::vector<Planned> planned;
    std::int64_t totalCommitted = 0;
    std::vector<std::int64_t> toCommit(m_expense.size());
    for (std::size_t i = 0; i < m_expense.size(); ++i) {
        const ExpenseLine &l = m_expense[i];
        if (l.categoria == u"9" || l.updated <= 0)
            continue;
        // Each line commits 82–97% of its updated credit. The reserve and lines with no credit
        // keep 0 and are skipped below.
        toCommit[i] = m_rng.shareCents(l.updated, 0.82, 0.97);
        totalCommitted += toCommit[i];
    }
    int seq = 0;
    for (std::size_t i = 0; i < m_expense.size(); ++i) {
        if (toCommit[i] == 0)
            continue;
        // Lines get commitment counts in proportion to their share of the total, rounded, with at
        // least one. With m_target 1000, a line holding 5% of all commitments gets 50.
        const int n = std::max(
            1, int(double(m_target) * double(toCommit[i]) / double(totalCommitted) + 0.5));
        std::vector<double> weights(static_cast<std::size_t>(n));
        double sum = 0;
        for (double &w : weights)
            sum += (w = 0.1 + m_rng.unit());
        // Pieces are truncated proportional splits; the last piece takes whatever is left, so the
        // pieces add up exactly to toCommit[i].
        std::int64_t left = toCommit[i];
        for (int k = 0; k < n; ++k) {
            const std::int64_t amount
                = k == n - 1 ? left
                             : std::int64_t(double(toCommit[i]) * weights[std::size_t(k)] / sum);
            left -= amount;
            // Zero pieces are dropped, but seq still grows only for kept ones.
            if (amount > 0)
                planned.push_back({int(i), dayOfYear(2, 365), amount, seq++});
        }
    }
    // Ordering by empresa, then date, then seq makes each entity's nempg numbers run in date
    // order. The loop below restarts nempg whenever empresa changes.
    std::sort(planned.begin(), planned.end(), [this](const Planned &a, const Planned &b) {
        const int ea = m_expense[std::size_t(a.line)].empresa,
                  eb = m_expense[std::size_t(b.line)].empresa;
        return std::tie(ea, a.date, a.seq) < std::tie(eb, b.date, b.seq);
    });

    auto &despes = despesWriter();
    auto &desliq = desliqWriter();
    auto &despag = despagWriter();
    const QDate dec31(m_year, 12, 31);
    // Adds 0 to maxDays days and clamps the result to Dec 31, so annulments, liquidations and
    // payments stay in the exercise.
    const auto later = [&](QDate from, int maxDays) {
        const QDate d = from.addDays(m_rng.between(0, maxDays));
        return d > dec31 ? dec31 : d;
    };
    // Saved so that the reversing DESPES rows can be written after all commitments, each with its
    // own pkemp and pkempa pointing to the original.
    struct Annulment
    {
        int pkempa, nempg, codif;
        std::size_t line;
        QDate date;
        std::int64_t amount;
    };
    std::vector<Annulment> annulments;
    int lastEmpresa = -1, nempg = 0, pkliq = 1, pkpag = 1;
    for (const Planned &p : planned) {
        const ExpenseLine &l = m_expense[std::size_t(p.line)];
        if (l.empresa != lastEmpresa) {
            lastEmpresa = l.empresa;
            nempg = 0;
        }
        // m_nextPkemp is shared with annulments and writeRestosAnteriores, so every DESPES row
        // gets a distinct key. nempg is only unique within an entity.
        const int pkemp = m_nextPkemp++;
        ++nempg;
        ++m_commitments;
        // Elements 41, 42 and 43 (subsidies and grants) go to a grantee; everything else goes to a
        // creditor.
        const bool grant = l.elemento == u"41" || l.elemento == u"42" || l.elemento == u"43";
        const int codif
            = grant ? m_grantees[std::size_t(m_rng.between(0, std::int64_t(m_grantees.size()) - 1))]
                    : m_creditors[std::size_t(
                        m_rng.between(0, std::int64_t(m_creditors.size()) - 1))];
        // Cumulative thresholds: 2% RD, 10% GL, 8% ES, and OR for the remaining 80%.
        const double t = m_rng.unit();
        const QString tpem
            = t < 0.02 ? QStringLiteral("RD")
                       : (t < 0.12 ? QStringLiteral("GL")
                                   : (t < 0.20 ? QStringLiteral("ES") : QStringLiteral("OR")));

        // What happens to it: annulled in part, liquidated, paid.
        std::int64_t annulled = 0;
        QDate annulDate;
        // Six percent of commitments lose 10–60% of their amount within 60 days of the commitment
        // date.
        if (m_rng.chance(0.06)) {
            annulled = m_rng.shareCents(p.amount, 0.1, 0.6);
            annulDate = later(p.date, 60);
        }
        const std::int64_t net = p.amount - annulled;
        // After day 330 the fully paid band shrinks to s < 0.35 and the liquidated band ends at
        // 0.615, so more late commitments stay open. Otherwise 70% are paid in full, 9% liquidated
        // and partly paid, 7% partly liquidated, and 14% untouched.
        const double late = p.date.dayOfYear() > 330 ? 0.35 : 0.0;
        const double s = m_rng.unit();
        std::int64_t liquidated = 0, paid = 0;
        if (s < 0.70 - late) {
            liquidated = paid = net;
        } else if (s < 0.79 - late / 2) {
            liquidated = net;
            paid = m_rng.shareCents(net, 0.0, 0.7);
        } else if (s < 0.86) {
            liquidated = m_rng.shareCents(net, 0.2, 0.8);
            paid = m_rng.shareCents(liquidated, 0.0, 1.0);
        }
        // Liquidation counts from the annulment when there is one, else from the commitment.
        // Payment counts from liquidation. Both dates are drawn even when unused.
        const QDate liqDate = later(annulDate.isValid() ? annulDate : p.date, 45);
        const QDate payDate = later(liqDate, 30);

        // The liquidation-date column is null when nothing was liquidated. The 1 in the list marks
        // an original row; annulment rows carry 2.
        despes.add({pkemp,
                    nullptr,
                    nempg,
                    l.ficha,
                    codif,
                    p.date,
                    cents(p.amount),
                    tpem,
                    l.categoria,
                    l.grupo,
                    l.modalidade,
                    l.elemento,
                    QStringLiteral("00"),
                    QStringLiteral("00"),
                    l.catec(),
                    l.empresa,
                    l.link.grupo,
                    l.link.codigo,
                    1,
                    QStringLiteral("NF %1").arg(m_rng.between(1000, 99999)),
                    p.date.addDays(30),
                    0,
                    liquidated > 0 ? sql::Value(liqDate) : sql::Value(),
                    QStringLiteral("%1/%2").arg(pkemp).arg(m_year),
                    QStringLiteral("N"),
                    QStringLiteral("N")});
        if (liquidated > 0)
            desliq.add({pkliq++, pkemp, liqDate, cents(liquidated)});
        const BankAccount &b = bank(l.empresa, l.link);
        if (paid > 0) {
            despag.add({pkpag++, pkemp, payDate, cents(paid), b.conta});
            cashOut(b, payDate, paid, QStringLiteral("PAGAMENTO EMPENHO %1").arg(nempg));
            m_ledger->post(l.empresa, l.link, payDate, account::AtivoRealLiquido, b.balco, paid,
                           QStringLiteral("PAGAMENTO DO EMPENHO %1").arg(nempg));
        }
        if (annulled > 0)
            annulments.push_back({pkemp, nempg, codif, std::size_t(p.line), annulDate, annulled});

        // The commitment in the four systems; an annulment posts the same entry reversed.
        const auto commit = [&](QDate date, std::int64_t amount, const QString &discri) {
            m_ledger->post(l.empresa, l.link, date, l.account, account::CreditoDisponivel, amount,
                           discri);
            m_ledger->post(l.empresa, l.link, date, l.account - 131000 + 211000,
                           account::financialCash(b.balco), amount, discri);
            m_ledger->post(l.empresa, l.link, date, account::SuperavitEconomico,
                           l.categoria == u"4" ? account::DespesaCapital : account::DespesaCorrente,
                           amount, discri);
            if (const int asset = assetOf(l)) {
                // An asset acquired, or funded debt paid off (a debit to the liability).
                m_ledger->post(l.empresa, l.link, date, asset, account::AtivoRealLiquido, amount,
                               discri);
                m_ledger->post(l.empresa, l.link, date,
                               asset == account::DividaFundada ? account::AmortizacaoDivida
                                                               : account::AquisicaoBens,
                               account::SuperavitEconomico, amount, discri);
            }
        };
        commit(p.date, p.amount, QStringLiteral("EMPENHO %1 - FICHA %2").arg(nempg).arg(l.ficha));
        if (annulled > 0)
            commit(annulDate, -annulled, QStringLiteral("ANULAÇÃO DO EMPENHO %1").arg(nempg));

        // processado is the liquidated but unpaid part and naoProcessado the unliquidated part.
        // With net 1000, liquidated 600 and paid 200, these are 400 and 400. inscribeRestos posts
        // both on Dec 31.
        if (net - paid != 0)
            m_open.push_back({pkemp, nempg, l.empresa, l.link, liquidated - paid, net - liquidated,
                              std::size_t(p.line), p.date});
    }
    // Each annulment becomes a negative OR row of type 2 with the same nempg and ficha, linked to
    // its original through pkempa.
    for (const Annulment &a : annulments) {
        const ExpenseLine &l = m_expense[a.line];
        despes.add({m_nextPkemp++,
                    a.pkempa,
                    a.nempg,
                    l.ficha,
                    a.codif,
                    a.date,
                    cents(-a.amount),
                    QStringLiteral("OR"),
                    l.categoria,
                    l.grupo,
                    l.modalidade,
                    l.elemento,
                    QStringLiteral("00"),
                    QStringLiteral("00"),
                    l.catec(),
                    l.empresa,
                    l.link.grupo,
                    l.link.codigo,
                    2,
                    QString(),
                    nullptr,
                    0,
                    nullptr,
                    QString(),
                    QStringLiteral("N"),
                    QStringLiteral("N")});
    }
}

} // namespace tessela::database
