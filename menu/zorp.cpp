#include "menu/main_menu.h"

int main(int argc, char** argv) { return zorp::runProgram<zorp::MainMenu>(argc, argv); }
