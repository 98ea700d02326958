// A run of the program cut short while it writes a file: it starts writing the file named on its
// command line through its temporary file, writes the temporary file's path on its standard output
// and waits, to be killed (as by a power cut or kill -9) before the write is complete.

#include "base/platform/FileCompleto.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    FileCompleto file(QString::fromLocal8Bit(argv[1]));
    if (!file.Apri() || !file.Scrivi(QByteArray(1 << 16, 'x')))
        return 1;
    std::printf("%s\n", file.PercorsoPerScrittore().toLocal8Bit().constData());
    std::fflush(stdout);
    for (;;)
        ::pause();
}
