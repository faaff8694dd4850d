/*
 * Times churn of heap particles in a circular doubly linked list: each of 2000 rounds sums every
 * life, frees those whose parity matches the round's, then appends 500 that the round after next
 * frees.
 */
#include "bench.h"
/* The same churn with a doubly linked list of heap objects. */
typedef struct Particle { struct Particle *next, *prev; float x, y; int life; } Particle;
/* The sentinel points to itself when empty, so linking and unlinking need no null checks. */
static Particle head = {&head, &head, 0, 0, 0};
static void add(int life) {
  Particle* p = calloc(1, sizeof *p);
  p->life = life;
  p->prev = head.prev;
  p->next = &head;
  head.prev->next = p;
  head.prev = p;
}
static int churn(void) {
  int total = 0;
  for (int i = 1; i <= 1000; i++) add(i);
  for (int round = 1; round <= 2000; round++) {
    for (Particle* p = head.next; p != &head;) {
      /* next is read before p may be freed. */
      Particle* next = p->next;
      total += p->life;
      if (p->life % 2 == round % 2) {
        p->prev->next = p->next;
        p->next->prev = p->prev;
        free(p);
      }
      p = next;
    }
    for (int i = 1; i <= 500; i++) add(i * 2 + round % 2);
  }
  return total;
}
int main(void) {
  double t = now();
  int r = churn();
  report(t, r);
}
