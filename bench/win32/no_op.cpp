// The least Windows program: it starts and ends, importing kernel32 (and the C runtime)
// only. The anchor of a run without windows (--batch, --check, --version) under Wine.
int main() {
  return 0;
}
