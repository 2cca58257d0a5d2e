// Defines a single global integer, set to zero, and nothing else.
int placeholder_tests = 0;
