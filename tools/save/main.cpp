/*
 * Passes the arguments and standard streams to SaveTool and returns its exit code.
 */
#include "tools/save/SaveTool.h"

#include <iostream>

int main(int argc, char** argv) { return SaveTool::Run(argc, argv, std::cout, std::cerr); }
