#pragma once

#include <QTest>

// How long a test waits on a condition before it calls the wait stuck: a minute, far above what
// a loaded machine needs, so a wait that fails says "stuck", never "slow". Every wait uses it:
//   QTRY_VERIFY_WITH_TIMEOUT(cond, EsperaTravada), QTRY_COMPARE_WITH_TIMEOUT(a, b, EsperaTravada),
//   esperaAte(cond) where no QTRY fits (a helper, a loop that does not return on failure).
// A QTRY checks its condition once more after the wait: a condition that may come and go (a
// statement on the server while searches replace each other) is waited for with esperaAte,
// which looks once. Where a time is the behaviour under test, the wait still uses this limit and
// the time is asserted after it, with a margin a loaded machine keeps.
inline constexpr int EsperaTravada = 60000;

// Lets events run until `condicao` holds: false when it never did within EsperaTravada.
template <class Condicao> bool esperaAte(Condicao condicao)
{
    return QTest::qWaitFor(condicao, EsperaTravada);
}
