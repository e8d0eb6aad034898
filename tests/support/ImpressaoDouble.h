#pragma once

#include "ImpressaoTexto.h"
#include "Janelas.h"

#include <QDialog>
#include <QList>

// Stands in for the shell's text-print window in the folders' tests: every text that
// `imprimeTexto` shows is kept with its font size, and no window opens.
struct TextoImpresso {
    QString texto;
    int fonte = 0;
};

class ImpressaoDouble : public QDialog, public JanelaTexto {
public:
    explicit ImpressaoDouble(QWidget *owner) : QDialog(owner) {}
    void mostraTexto(const QString &texto, int fonte) override { impressos().append({texto, fonte}); }
    int exec() override { return Rejected; }

    static QList<TextoImpresso> &impressos()
    {
        static QList<TextoImpresso> lista;
        return lista;
    }
    // Registered under the window's class name, with nothing printed yet.
    static void registra()
    {
        impressos().clear();
        registraJanela(QStringLiteral("TfrmImpressao"), [](QWidget *owner) { return new ImpressaoDouble(owner); });
    }
};
