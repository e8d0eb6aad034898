#pragma once

#include <QString>
#include <optional>

// The three one-line files that name the database server, the database and the port.
struct ConnectionFiles {
    std::optional<int> port;        // from "porta.txt": its digits only
    bool portUnreadable = false;    // "porta.txt" held more digits than a port number can take
    std::optional<QString> database; // "banco.txt", first line as it stands
    std::optional<QString> server;   // "sys.txt", first line as it stands
};

// Reads "porta.txt" and "sys.txt" from the program folder, else from the work folder,
// and "banco.txt" from the program folder only. A missing file leaves its value empty.
ConnectionFiles readConnectionFiles(const QString &programFolder, const QString &workFolder);

// The first line of a file, without its line ending but otherwise untouched; nullopt when
// the file cannot be read.
std::optional<QString> firstLineOf(const QString &path);
