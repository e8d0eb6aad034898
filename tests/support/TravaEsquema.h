#pragma once

// The tests of one machine share a throwaway Galera cluster. There a schema change (a test
// database made or dropped, a table emptied) runs on every node in turn, and a commit queued
// behind it with its locks held can leave a node's applier waiting on them until the lock
// timeout: a race between stations then fails for the cluster's sake, not the program's. So a
// race takes this lock shared and a schema change takes it alone, machine-wide (a file lock in
// the cluster's folder). Outside a cluster it does nothing.
class TravaEsquema {
public:
    enum class Modo { Corrida, Esquema };
    explicit TravaEsquema(Modo modo);
    ~TravaEsquema();
    TravaEsquema(const TravaEsquema &) = delete;
    TravaEsquema &operator=(const TravaEsquema &) = delete;

private:
    int m_arquivo = -1;
};
