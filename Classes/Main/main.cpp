#include "Classes/AppEntry.h"

int main(int argc, char** argv) { return OrvanPlayerMain(argc, argv); }
