/*
 * Builds the backup window and runs the day's copy when "Backup" is pressed. The constructor puts
 * "Sair" in Panel1 and, in Panel2, a notice naming the work folder above the "Backup" button.
 * Button2Click hands the database and that folder to Backup and turns each progress report it
 * sends back into a progress dialog.
 */
#include "UBackup.h"

#include "Backup.h"
#include "Paths.h"
#include "Sessao.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

TfrmBackup::TfrmBackup(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral("Backup do Sistema"));
    resize(480, 220);

    SpeedButton6 = new QPushButton(QStringLiteral("Sair"), Panel1);
    SpeedButton6->setObjectName(QStringLiteral("SpeedButton6"));
    SpeedButton6->setAutoDefault(false);
    connect(SpeedButton6, &QPushButton::clicked, this, &QDialog::close);
    setBotaoSair(SpeedButton6);
    auto *barra = new QHBoxLayout(Panel1);
    barra->addStretch();
    barra->addWidget(SpeedButton6);

    auto *aviso =
        new QLabel(QStringLiteral("Cópia do banco de dados e das fotos e documentos para a pasta do dia em\n%1")
                       .arg(QDir::toNativeSeparators(Paths::workFolder())),
                   Panel2);
    aviso->setAlignment(Qt::AlignCenter);
    Button2 = new QPushButton(QStringLiteral("Backup"), Panel2);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    Button2->setMinimumSize(160, 48);
    connect(Button2, &QPushButton::clicked, this, &TfrmBackup::Button2Click);
    auto *layout = new QVBoxLayout(Panel2);
    layout->addStretch();
    layout->addWidget(aviso);
    layout->addSpacing(12);
    layout->addWidget(Button2, 0, Qt::AlignHCenter);
    layout->addStretch();
}

void TfrmBackup::Button2Click()
{
    // The progress appears when the copying starts, after the questions: shown earlier it would
    // cover them.
    std::unique_ptr<QProgressDialog> progresso;
    Backup backup(bancoDados(), Paths::workFolder());
    // The callback gets the items done, the total and the current item's name, and returns false
    // once "Cancelar" has been pressed, true otherwise.
    backup.executa(QDate::currentDate(), [this, &progresso](int feitos, int total, const QString &item) {
        if (!progresso) {
            // Created on the first report only, with this window as parent; the unique_ptr owns
            // it, so the dialog goes away when Button2Click returns.
            progresso = std::make_unique<QProgressDialog>(QStringLiteral("Copiando..."), QStringLiteral("Cancelar"), 0,
                                                          total, this);
            progresso->setObjectName(QStringLiteral("progresso"));
            progresso->setWindowTitle(windowTitle());
            progresso->setWindowModality(Qt::WindowModal);
            // A zero minimum duration shows the dialog at once instead of after Qt's default
            // delay.
            progresso->setMinimumDuration(0);
        }
        // The range is set on every report so it follows the latest total.
        progresso->setMaximum(total);
        progresso->setValue(feitos);
        progresso->setLabelText(item.isEmpty() ? QStringLiteral("Concluído") : QStringLiteral("Copiando ") + item);
        // Pumps pending events so the dialog repaints and a click on "Cancelar" is seen while the
        // copy runs on this thread.
        QCoreApplication::processEvents();
        return !progresso->wasCanceled();
    });
}

#include "moc_UBackup.cpp"
