// SPDX-License-Identifier: GPL-3.0-or-later

// Revenue: the classification, the budget lines with their forecasts and alterations, and the
// collections of the year with their deductions, cash and ledger entries.

#include "demobuilder.h"

namespace tessela::database {

namespace {

// The enumerators index m_links in the order writeLinks pushes them, so L110 is 0 and L910 is 7;
// Source::link and the deduction lines store these indexes rather than link codes.
enum LinkIndex { L110, L220, L261, L312, L500, L602, L700, L910 };

// One revenue line of the budget. The role picks the entity that owns the line, the link picks its
// resource, and the weight sets the line's part of that entity's forecast.
struct Source
{
    const char *heading; // a heading of the official list; "7..." is an intra twin of "1..."
    Role role;
    int link;
    // Relative within the role only: forecast = budget × entity share × weight / sum of that
    // role's weights. The Previdencia weights add to 100, so its 45.0 line gets 45% of that
    // entity's revenue.
    double weight; // part of the entity's revenue
};

// The order of these 31 entries fixes the ficha numbers 1 to 31; the deduction lines then take 32
// to 36. Heading 1325.00.00.00 appears under three roles, which works because lines are keyed by
// entity and heading together. The Prefeitura weights add to 97.1.
const Source Sources[] = {
    {"1112.02.00.00", Role::Prefeitura, L110, 4.0}, // IPTU
    {"1113.05.01.00", Role::Prefeitura, L110, 6.0}, // ISS
    {"1112.08.00.00", Role::Prefeitura, L110, 1.5}, // ITBI
    {"1112.04.31.00", Role::Prefeitura, L110, 2.0}, // IRRF
    {"1121.25.00.00", Role::Prefeitura, L110, 0.5},
    {"1122.90.00.00", Role::Prefeitura, L110, 0.6},
    {"1325.00.00.00", Role::Prefeitura, L110, 0.7},
    {"1600.46.00.00", Role::Prefeitura, L110, 0.1},
    {"1721.01.02.00", Role::Prefeitura, L110, 22.0}, // FPM
    {"1721.01.05.00", Role::Prefeitura, L110, 0.3},  // ITR
    {"1722.01.01.00", Role::Prefeitura, L110, 20.0}, // ICMS
    {"1722.01.02.00", Role::Prefeitura, L110, 4.0},  // IPVA
    {"1724.01.00.00", Role::Prefeitura, L261, 14.0}, // FUNDEB
    {"1721.35.01.00", Role::Prefeitura, L220, 1.5},
    {"1721.35.03.00", Role::Prefeitura, L220, 0.8},
    {"1721.33.00.00", Role::Prefeitura, L312, 8.0},
    {"1722.33.00.00", Role::Prefeitura, L312, 2.5},
    {"1721.34.00.00", Role::Prefeitura, L500, 1.5},
    {"1931.11.00.00", Role::Prefeitura, L110, 1.0}, // dívida ativa do IPTU
    {"1911.38.00.00", Role::Prefeitura, L110, 0.3},
    {"2114.00.00.00", Role::Prefeitura, L110, 2.5}, // operações de crédito
    {"2210.00.00.00", Role::Prefeitura, L110, 0.3}, // alienação de bens móveis
    {"2471.03.00.00", Role::Prefeitura, L910, 3.0}, // convênio de saneamento
    {"1325.00.00.00", Role::Camara, L110, 1.0},
    {"1600.99.00.00", Role::Autarquia, L700, 85.0}, // tarifas de água e esgoto
    {"1325.00.00.00", Role::Autarquia, L700, 3.0},
    {"1931.99.00.00", Role::Autarquia, L700, 2.0},
    {"2471.03.00.00", Role::Autarquia, L910, 10.0},
    {"7210.29.01.00", Role::Previdencia, L602, 45.0}, // contribuição patronal (intra)
    {"1210.29.07.00", Role::Previdencia, L602, 35.0},
    {"1328.00.00.00", Role::Previdencia, L602, 20.0},
};

// Deductions: (prefix, deducted heading, share of each collection).
struct Deduction
{
    // A two-digit code that replaces the leading digits of the deducted heading.
    const char *prefix;
    // Must be a Prefeitura heading listed in Sources, because the lookup is made under empresa 1.
    const char *deducted;
    // Fraction of each collection of the deducted line, and also of its forecast.
    double share;
};
// Four lines take 20% of FPM, ITR, ICMS and IPVA under prefix 97. One line takes 1% of ISS under
// prefix 95.
const Deduction Deductions[] = {
    {"97", "1721.01.02.00", 0.20}, {"97", "1721.01.05.00", 0.20}, {"97", "1722.01.01.00", 0.20},
    {"97", "1722.01.02.00", 0.20}, {"95", "1113.05.01.00", 0.01},
};

QString truncated(const QString &code, int level)
{
    // Levels 1 to 4 keep single digits, and levels 5 to 7 keep digit pairs. The character counts
    // jump by 3 to step over the dots at positions 4, 7 and 10.
    static const int keep[] = {0, 1, 2, 3, 4, 7, 10, 13};
    const QString zeros = QStringLiteral("0000.00.00.00");
    return code.left(keep[level]) + zeros.mid(keep[level]);
}

// The level-7 code of a line under a heading: the heading with its last pair set to 01.
QString leafOf(const QString &heading)
{
    // Example: "1721.01.02.00" becomes "1721.01.02.01".
    return heading.left(11) + QStringLiteral("01");
}

// QChar::digitValue gives -1 for a character that is not a digit.
int digit(const QString &code, int i)
{
    return code[i].digitValue();
}

} // namespace

// The first call for a code wins: later calls with the same code write nothing, whatever name or
// level they pass. m_rectabLevel therefore serves as the duplicate check for RECTAB across all
// callers. Names are cut to 60 characters.
QString DemoBuilder::ensureRevenueCode(const QString &code, const QString &name, int level)
{
    if (!m_rectabLevel.contains(code)) {
        m_rectabLevel.insert(code, level);
        writer(QStringLiteral("RECTAB"), {"CODRE", "NOMRE", "NIVEL"})
            .add({code, name.left(60), level});
    }
    return code;
}

// Runs before writeRevenueBudget. The reference names therefore claim their codes first, and the
// level-7 leaves the budget adds later only fill codes the reference list lacks.
void DemoBuilder::writeRevenueClassification()
{
    // Every heading of the official list, and the intra-budgetary twins of the current ones
    // the budget uses.
    QStringList codes = m_reference.revenueName.keys();
    // QHash keys come out in no set order; sorting makes the RECTAB rows follow code order.
    codes.sort();
    for (const QString &c : codes)
        ensureRevenueCode(c, m_reference.revenueName[c], m_reference.revenueLevel[c]);
    for (const Source &s : Sources) {
        const QString heading = QString::fromLatin1(s.heading);
        // Among the Sources only "7210.29.01.00" passes this test.
        if (heading[0] != u'7')
            continue;
        // Example: "7210.29.01.00" maps back to "1210.29.01.00", which is the code the reference
        // list knows.
        const QString original = u'1' + heading.mid(1);
        for (int level = 1; level <= 6; ++level) {
            const QString t = truncated(original, level);
            // value() gives 0 for a missing code, so a level is written only where the reference
            // has that exact code at that exact level. Example: level 1 gives "1000.00.00.00", and
            // its twin is "7000.00.00.00".
            if (m_reference.revenueLevel.value(t) == level)
                ensureRevenueCode(
                    u'7' + t.mid(1),
                    m_reference.revenueName[t] + QStringLiteral(" - INTRA ORÇAMENTÁRIA"), level);
        }
    }
    // The deduction lines' codes truncate to these level-2 headings. For example, the code
    // "9717.21.01.02" truncates at level 2 to "9700.00.00.00".
    ensureRevenueCode(QStringLiteral("9000.00.00.00"), QStringLiteral("Deduções da Receita"), 1);
    ensureRevenueCode(QStringLiteral("9500.00.00.00"), QStringLiteral("Outras Deduções da Receita"),
                      2);
    ensureRevenueCode(QStringLiteral("9700.00.00.00"),
                      QStringLiteral("Deduções p/ formação do FUNDEB"), 2);

    // Ledger accounts of the revenue: sub-groups by category, accounts by origin.
    const struct
    {
        int digit;
        const char *title;
    } categories[] = {{1, "RECEITAS CORRENTES"},
                      {2, "RECEITAS DE CAPITAL"},
                      {7, "RECEITAS CORRENTES INTRA-ORÇAMENTÁRIAS"},
                      {8, "RECEITAS DE CAPITAL INTRA-ORÇAMENTÁRIAS"},
                      {9, "DEDUÇÕES DA RECEITA"}};
    // Each category gets a sub-group account with origin 0 in each of the three groups.
    // writeRevenueBudget later adds the same groups with the origin digit of each line.
    for (const auto &c : categories) {
        for (int group : {111, 141, 221})
            m_chart.add(account::revenueAccount(group, c.digit, 0), QString::fromUtf8(c.title));
    }
}

// Needs the entities, the links and the classification to exist already. All lines share one ficha
// counter, the Source lines first and the deduction lines after them.
void DemoBuilder::writeRevenueBudget()
{
    auto &recdis = writer(QStringLiteral("RECDIS"), {"FICHA", "CODRE", "EXTRA", "EMPRESA",
                                                     "VINGRUPO", "VINCODIGO", "PREVISAO"});
    const auto nameOf = [this](const QString &code) {
        return m_reference.revenueName.value(code);
    };
    // Sums the weights per role, so weights need not add to any fixed total.
    QHash<int, double> weightOf; // empresa -> sum of weights
    for (const Source &s : Sources)
        weightOf[int(s.role)] += s.weight;
    int ficha = 1;
    // The key uses the heading as listed, with a 7 prefix where it has one. The deductions look up
    // "1|" plus their deducted heading.
    QHash<QString, int> lineOfHeading; // "empresa|heading" -> index
    for (const Source &s : Sources) {
        // m_entities is indexed by the Role value, so writeEntities must list its entities in that
        // enum's order.
        const Entity &e = m_entities[std::size_t(s.role)];
        const QString heading = QString::fromLatin1(s.heading);
        // Intra lines take their name and their mutation prefix from their "1" twin.
        const QString original = heading[0] == u'7' ? u'1' + heading.mid(1) : heading;
        const QString leaf = leafOf(heading);
        const QString headingName = heading[0] == u'7'
                                        ? nameOf(original) + QStringLiteral(" - INTRA ORÇAMENTÁRIA")
                                        : nameOf(original);
        ensureRevenueCode(leaf, headingName, 7);

        // The Câmara's share in writeEntities is 0.0, so a fixed 0.001 stands in here. With its
        // single line of weight 1, it gets budget × 0.001.
        const double entityShare = e.role == Role::Camara ? 0.001 : e.share;
        RevenueLine line;
        line.ficha = ficha++;
        line.codre = leaf;
        line.empresa = e.empresa;
        line.link = m_links[std::size_t(s.link)];
        // Example with m_budget 2,200,000,000 cents: the FPM line gets 2.2e9 × 0.80 × 22 / 97.1 =
        // 398,764,160. The next line then rounds this down to 398,700,000 cents.
        line.forecast
            = std::int64_t(double(m_budget) * entityShare * s.weight / weightOf[int(s.role)]);
        line.forecast = line.forecast / 100000 * 100000; // forecasts in round thousands
        // The mutation is chosen from the "1" code. It makes collectRevenue post the extra asset
        // entries: 193 is dívida ativa, 21 is credit operations and 22 is sale of goods. Other
        // lines leave it unset.
        if (original.startsWith(u"193"))
            line.mutation = account::CobrancaDividaAtiva;
        else if (original.startsWith(u"21"))
            line.mutation = account::OperacaoCredito;
        else if (original.startsWith(u"22"))
            line.mutation = account::AlienacaoBens;
        // The size before push_back equals the new line's index.
        lineOfHeading.insert(QString::number(e.empresa) + u'|' + heading, int(m_revenue.size()));
        m_revenue.push_back(line);
    }
    // Deduction lines of the prefeitura, with the references of the deductions table.
    auto &deductions = writer(QStringLiteral("RECORC_DEDUCOES"), {"CODRE_REF", "CODRE"});
    for (const Deduction &d : Deductions) {
        const QString deducted = QString::fromLatin1(d.deducted);
        // Example: "1721.01.02.00" gives the digits "17210102", and with prefix 97 the code
        // becomes "9717.21.01.02".
        const QString digits = QString(deducted).remove(u'.').left(8);
        const QString code = QLatin1StringView(d.prefix) + digits.left(2) + u'.' + digits.mid(2, 2)
                             + u'.' + digits.mid(4, 2) + u'.' + digits.mid(6, 2);
        // Headings of the deduction mirror those of the deducted revenue, two digits later.
        const QString deductedLevels[] = {truncated(deducted, 1), truncated(deducted, 2),
                                          deducted.left(4) + QStringLiteral(".00.00.00"),
                                          deducted.left(7) + QStringLiteral(".00.00"),
                                          deducted.left(10) + QStringLiteral(".00")};
        QString parent = truncated(code, 2);
        for (int level = 3; level <= 6; ++level) {
            const QString t = truncated(code, level);
            // Skips a level whose truncation equals the level above, which happens when the digit
            // at that level is zero. Shared ancestors such as "9710.00.00.00" keep the name of the
            // first deduction that writes them.
            if (t != parent)
                ensureRevenueCode(t, QStringLiteral("(-) ") + nameOf(deductedLevels[level - 3]),
                                  level);
            parent = t;
        }
        ensureRevenueCode(code, QStringLiteral("(-) ") + nameOf(deductedLevels[4]), 7);
        // All five deducted headings are Prefeitura lines in Sources, so this finds their index.
        const int deductedIndex = lineOfHeading.value(QStringLiteral("1|") + deducted);
        RevenueLine line;
        line.ficha = ficha++;
        line.codre = code;
        line.empresa = 1;
        line.link = m_links[L110];
        // Negative, and rounded to 100 cents toward zero. FPM: 398,700,000 × 0.20 gives
        // -79,740,000. ISS: about 108,700,000 × 0.01 gives -1,087,000.
        line.forecast
            = -std::int64_t(double(m_revenue[std::size_t(deductedIndex)].forecast) * d.share) / 100
              * 100;
        // A value of zero or more marks a deduction line. collectRevenue posts such lines only
        // through collections of the line they point at.
        line.deducted = deductedIndex;
        line.deductedShare = d.share;
        m_revenue.push_back(line);
        deductions.add({code, m_revenue[std::size_t(deductedIndex)].codre});
    }

    // Accounts, lines and the forecast entries.
    const QDate jan1(m_year, 1, 1);
    // Covers the deduction lines too, so each line gets its accounts, its RECDIS row and its
    // forecast entry.
    for (RevenueLine &r : m_revenue) {
        const int d1 = digit(r.codre, 0), d2 = digit(r.codre, 1);
        // The fallback name applies only when the reference lacks the level-2 code. Deduction
        // codes beginning 95 fall back to the other-deductions name; all other codes fall back to
        // the FUNDEB name.
        const QString title = m_reference.revenueName.value(
            truncated(r.codre, 2), d2 == 5 ? QStringLiteral("Outras Deduções da Receita")
                                           : QStringLiteral("Deduções p/ formação do FUNDEB"));
        const QString intra = (d1 == 7 || d1 == 8) ? QStringLiteral(" - Intra") : QString();
        // Intra lines take their name from their "1" twin's level-2 heading. Example:
        // "7210.29.01.01" uses the name of "1200.00.00.00" plus " - Intra".
        const QString name
            = (d1 == 7 || d1 == 8)
                  ? m_reference.revenueName.value(u'1' + truncated(r.codre, 2).mid(1)) + intra
                  : title;
        for (int group : {111, 141, 221})
            m_chart.add(account::revenueAccount(group, d1, d2), name);
        // The 141 account is kept on the line. collectRevenue posts to it and derives the 221
        // account from it.
        r.account = account::revenueAccount(141, d1, d2);
        recdis.add({r.ficha, r.codre, QStringLiteral("N"), r.empresa, r.link.grupo, r.link.codigo,
                    cents(r.forecast)});
        // Dated 1 January. A deduction line's negative forecast is posted as a negative amount.
        m_ledger->post(r.empresa, r.link, jan1, account::revenueAccount(111, d1, d2),
                       account::ReceitaARealizar, r.forecast,
                       QStringLiteral("PREVISÃO DA RECEITA - FICHA %1").arg(r.ficha));
    }
    // Alterations of the forecast: the ISS and the FUNDEB are expected to exceed it.
    auto &recalp = writer(QStringLiteral("RECALP"), {"PKRECALP", "FICHA", "VALOR", "DTLAN"});
    int pk = 1;
    for (RevenueLine &r : m_revenue) {
        // Only the ISS and FUNDEB leaves match. The ISS deduction "9511.13.05.01" does not start
        // with "1113.05".
        if (r.codre.startsWith(u"1113.05") || r.codre.startsWith(u"1724.01")) {
            // 5% of the forecast, rounded to 100 cents. Example: an ISS forecast of 108,700,000
            // gives 5,435,000.
            r.alteration = r.forecast / 20 / 100 * 100;
            recalp.add({pk++, r.ficha, cents(r.alteration), QDate(m_year, 7, 1)});
        }
    }
}

// Runs after openingBalances. Deduction lines are never collected directly; each one is posted
// with every collection of the line it deducts.
void DemoBuilder::collectRevenue()
{
    auto &reclan
        = writer(QStringLiteral("RECLAN"), {"PKRECLAN", "FICHA", "DTLAN", "VALOR", "CONTA"});
    int pk = 1;
    std::int64_t totalForecast = 0;
    for (const RevenueLine &r : m_revenue)
        totalForecast += r.forecast > 0 ? r.forecast : 0;
    // At least 400 events, however small the target. Example: a target of 1,000 gives max(500,
    // 400) = 500.
    const int events = std::max(m_target / 2, 400);

    // Writes the RECLAN row and the cash order, then four ledger entries, plus two more for lines
    // with a mutation. A negative amount goes out of the account as cashOut with the positive
    // value.
    const auto post = [&](const RevenueLine &r, QDate date, std::int64_t amount) {
        // Deduction lines carry empresa 1 and link 110, so their cash leaves the Prefeitura's
        // 001/110 account.
        const BankAccount &b = bank(r.empresa, r.link);
        reclan.add({pk++, r.ficha, date, cents(amount), b.conta});
        if (amount > 0)
            cashIn(b, date, amount, QStringLiteral("ARRECADAÇÃO FICHA %1").arg(r.ficha));
        else
            cashOut(b, date, -amount, QStringLiteral("DEDUÇÃO DA RECEITA FICHA %1").arg(r.ficha));
        const QString discri = QStringLiteral("ARRECADAÇÃO DA RECEITA - FICHA %1").arg(r.ficha);
        const int d1 = digit(r.codre, 0);
        m_ledger->post(r.empresa, r.link, date, account::ReceitaARealizar, r.account, amount,
                       discri);
        // Derives the group-221 account by swapping the 141000 part of the line's account for
        // 221000.
        m_ledger->post(r.empresa, r.link, date, account::financialCash(b.balco),
                       r.account - 141000 + 221000, amount, discri);
        m_ledger->post(r.empresa, r.link, date, b.balco, account::AtivoRealLiquido, amount, discri);
        // Categories 2 and 8 are capital revenue, both regular and intra; all other categories go
        // to current revenue.
        const int result
            = (d1 == 2 || d1 == 8) ? account::ReceitaCapital : account::ReceitaCorrente;
        m_ledger->post(r.empresa, r.link, date, result, account::SuperavitEconomico, amount,
                       discri);
        if (r.mutation) {
            const int asset = r.mutation == account::OperacaoCredito ? account::DividaFundada
                              : r.mutation == account::AlienacaoBens ? account::BensMoveis
                                                                     : account::DividaAtiva;
            m_ledger->post(r.empresa, r.link, date, account::AtivoRealLiquido, asset, amount,
                           discri);
            m_ledger->post(r.empresa, r.link, date, account::SuperavitEconomico, r.mutation, amount,
                           discri);
        }
    };

    for (const RevenueLine &r : m_revenue) {
        if (r.deducted >= 0)
            continue;
        const std::int64_t expected = r.forecast + r.alteration;
        const std::int64_t total = m_rng.shareCents(expected, 0.93, 1.05);
        // At least 6 collections per line. Example: with 500 events, a line holding 10% of the
        // positive forecast total gets 50.
        const int n = std::max(6, int(double(events) * double(r.forecast) / double(totalForecast)));
        std::vector<double> weights(static_cast<std::size_t>(n));
        double sum = 0;
        for (double &w : weights)
            sum += (w = 0.2 + m_rng.unit());
        std::int64_t left = total;
        for (int i = 0; i < n; ++i) {
            const std::int64_t amount
                = i == n - 1 ? left : std::int64_t(double(total) * weights[std::size_t(i)] / sum);
            left -= amount;
            // Days 2 to 365, so no collection falls on 1 January, which holds the opening and
            // forecast entries.
            const QDate date = dayOfYear(2, 365);
            post(r, date, amount);
            // The deductions that take their share of this collection.
            for (const RevenueLine &d : m_revenue) {
                // Matches by address, so only the deductions that point at this very line take a
                // share.
                if (d.deducted >= 0 && &m_revenue[std::size_t(d.deducted)] == &r) {
                    // Truncated to whole cents. Example: 1,000,001 × 0.20 gives 200,000, which is
                    // posted as -200,000.
                    const std::int64_t taken = std::int64_t(double(amount) * d.deductedShare);
                    if (taken > 0)
                        post(d, date, -taken);
                }
            }
        }
    }
}

} // namespace tessela::database
