// Varnhold: the company-route viewer.
int main() { return 0; }
