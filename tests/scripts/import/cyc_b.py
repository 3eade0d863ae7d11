import cyc_a
saw_done = cyc_a.done
